#include <array>
#include <cstdio>

namespace {

// A std::array is an object like any other: taken by value, it is copied,
// and the function changes its own copy.
void modify_array(std::array<int, 3> arr)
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

    // modify_array gets a copy of the three elements, so its change stays
    // with the copy and these still read 1 2 3 after the call.
    modify_array(arr);

    std::printf("after function\n");
    std::printf("%d %d %d\n", arr[0], arr[1], arr[2]);

    // Exit would hide a failed write; fflush and ferror catch it here.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::perror("std_array_by_value: write error");
        return 1;
    }
    return 0;
}
