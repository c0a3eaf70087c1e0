#include <cstdio>
#include <span>

namespace {

// A span is a pointer to main's elements together with their number: the
// change reaches main's array, as through a plain pointer, but the loop
// prints as many elements as arrived, not the three a pointer assumes.
// That element 0 exists is still assumed.
void modify_array(std::span<int> arr)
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
    int arr[3] = {1, 2, 3};
    std::printf("before function\n");
    std::printf("%d %d %d\n", arr[0], arr[1], arr[2]);

    // The span made at the call points at arr[0] and holds 3: modify_array
    // changes these very elements, so its change is still here after it.
    modify_array(arr);

    std::printf("after function\n");
    std::printf("%d %d %d\n", arr[0], arr[1], arr[2]);

    // Exit would hide a failed write; fflush and ferror catch it here.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::perror("span: write error");
        return 1;
    }
    return 0;
}
