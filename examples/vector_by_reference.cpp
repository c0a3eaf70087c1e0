#include <cstdio>
#include <vector>

namespace {

// A reference is main's vector itself, not a copy: the change is made to
// main's elements. The vector knows its length, so the loop prints as many
// elements as it holds.
void modify_array(std::vector<int>& arr)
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

    // The reference binds to arr, so modify_array's change is made to these
    // very elements and is still here after the call.
    modify_array(arr);

    std::printf("after function\n");
    std::printf("%d %d %d\n", arr[0], arr[1], arr[2]);

    // Exit would hide a failed write; fflush and ferror catch it here.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::perror("vector_by_reference: write error");
        return 1;
    }
    return 0;
}
