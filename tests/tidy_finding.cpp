// A finding that the project's clang-tidy checks make on purpose, so that
// the tidy build's test sees whether clang-tidy, as that build runs it,
// fails on a finding. No build compiles it.
double half(int n);

double half(int n) { return n / 2; }
