// Does not compile: a const int* parameter is the function's promise not to
// change the elements it is given, and the compiler holds modify_array to
// it, so the write through arr is an error. Built with -DMAKE_IT_COMPILE,
// that line reads element 0 instead, which the promise allows.
#include <cstdio>

namespace {

void modify_array(const int* arr)
{
#ifdef MAKE_IT_COMPILE
    std::printf("%d\n", arr[0]);
#else
    arr[0] = 2; // does not compile
#endif
    std::printf("%d %d %d\n", arr[0], arr[1], arr[2]);
}

} // namespace

int main()
{
    int arr[3] = {1, 2, 3};
    modify_array(arr);
    return 0;
}
