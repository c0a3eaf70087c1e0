// Overflows a signed int on purpose: a finding of UndefinedBehaviorSanitizer,
// which the sanitize build must make an error. Where the run goes on past
// it, the program ends with status 0.
#include <climits>

int main(int argc, char**)
{
    int sum = INT_MAX;
    sum += argc;
    return sum == 0 ? 1 : 0;
}
