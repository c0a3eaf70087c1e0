// A library of which a test's exe needs a function, built where that exe
// does not look for it, so that wine's loader cannot find it.
int absent_library_value() { return 7; }
