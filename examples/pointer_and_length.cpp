#include <cstddef>
#include <cstdio>
#include <iterator>

namespace {

// C's way to keep the length: a second parameter beside the pointer, the
// pair that std::span bundles. The elements are still main's, so the change
// stays; the count is only as right as the caller made it.
void modify_array(int* arr, std::size_t n)
{
    arr[0] = 2;
    std::printf("in function\n");
    const char* separator = "";
    for (std::size_t i = 0; i < n; ++i) {
        std::printf("%s%d", separator, arr[i]);
        separator = " ";
    }
    std::printf("\n");
}

} // namespace

int main()
{
    int arr[3] = {1, 2, 3};
    std::printf("before function\n");
    std::printf("%d %d %d\n", arr[0], arr[1], arr[2]);

    // The count is taken here, where arr is still an array: std::size would
    // not compile on the pointer that modify_array receives.
    modify_array(arr, std::size(arr));

    std::printf("after function\n");
    std::printf("%d %d %d\n", arr[0], arr[1], arr[2]);

    // Exit would hide a failed write; fflush and ferror catch it here.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::perror("pointer_and_length: write error");
        return 1;
    }
    return 0;
}
