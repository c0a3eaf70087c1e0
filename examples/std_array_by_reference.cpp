#include <array>
#include <cstdio>

namespace {

// The same std::array as in std_array_by_value.cpp, taken by reference: the
// function works on main's object itself, so no copy is made and the change
// stays. The size, 3, is part of the type, as in int (&arr)[3].
void modify_array(std::array<int, 3>& arr)
{
    arr[0] = 2;
    std::printf("in function\n");
    std::printf("%d %d %d\n", arr[0], arr[1], arr[2]);
}

} // namespace

int main()
{
    std::array<int, 3> arr{1, 2, 3};
    std::printf("before function\n");
    std::printf("%d %d %d\n", arr[0], arr[1], arr[2]);

    // The reference binds to arr, so modify_array's change is made to these
    // very elements and is still here after the call.
    modify_array(arr);

    std::printf("after function\n");
    std::printf("%d %d %d\n", arr[0], arr[1], arr[2]);

    // Exit would hide a failed write; fflush and ferror catch it here.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::perror("std_array_by_reference: write error");
        return 1;
    }
    return 0;
}
