// Does not compile: std::array is an aggregate, with no constructor that
// takes a plain array, so an int[3] cannot become the std::array parameter
// (std::array<int, 3> copy = arr; fails alike). Built with
// -DMAKE_IT_COMPILE, the argument is std::to_array(arr), a std::array
// copied from arr, and it does.
#include <array>
#include <cstdio>

#ifdef MAKE_IT_COMPILE
#define AS_STD_ARRAY std::to_array
#else
#define AS_STD_ARRAY
#endif

namespace {

void modify_array(std::array<int, 3> arr)
{
    arr[0] = 2;
    std::printf("%d %d %d\n", arr[0], arr[1], arr[2]);
}

} // namespace

int main()
{
    int arr[3] = {1, 2, 3};
    modify_array(AS_STD_ARRAY(arr)); // does not compile
    return 0;
}
