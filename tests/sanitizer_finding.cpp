// Makes a finding of the sanitizers on purpose, which the sanitize build
// must make an error: a signed int that overflows, for
// UndefinedBehaviorSanitizer, or, given "leak", memory that is never
// freed, for AddressSanitizer's LeakSanitizer. Where the run goes on past
// it, the program ends with status 0.
#include <climits>
#include <cstring>

namespace {
int* volatile kept = nullptr;
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "leak") == 0) {
        kept = new int[3]{5, 7, 11};
        kept = nullptr;
        return 0;
    }
    int sum = INT_MAX;
    sum += argc;
    return sum == 0 ? 1 : 0;
}
