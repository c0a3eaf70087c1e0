#include <cstdio>
#include <vector>

namespace {

// A vector owns its elements, so a vector taken by value is copied,
// elements and all: the function changes its own copy.
void modify_array(std::vector<int> arr)
{
    arr[0] = 2;
    std::printf("in function\n");
    const char* separator = "";
    for (const int element : arr) {
        std::printf("%s%d", separator, element);
        separator = " ";
    }
    std::printf("\n");
}

} // namespace

int main()
{
    // Three elements, as elsewhere; a vector could hold any number.
    std::vector<int> arr{1, 2, 3};
    std::printf("before function\n");
    std::printf("%d %d %d\n", arr[0], arr[1], arr[2]);

    // modify_array gets a copy of the three elements, so its change stays
    // with the copy and these still read 1 2 3 after the call.
    modify_array(arr);

    std::printf("after function\n");
    std::printf("%d %d %d\n", arr[0], arr[1], arr[2]);

    // Exit would hide a failed write; fflush and ferror catch it here.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::perror("vector_by_value: write error");
        return 1;
    }
    return 0;
}
