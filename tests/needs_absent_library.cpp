// Needs absent_library's DLL, which lies where it does not look: wine must
// say which DLL it lacks, or a program that cannot start says nothing.
int absent_library_value();

int main() { return absent_library_value() == 7 ? 0 : 1; }
