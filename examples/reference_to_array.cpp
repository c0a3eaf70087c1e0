#include <cstdio>

namespace {

// A reference to main's array itself: the elements are main's, and the size
// is part of the type, so the compiler lets only an int[3] through.
void modify_array(int (&arr)[3])
{
    arr[0] = 2;
    std::printf("in function\n");
    std::printf("%d %d %d\n", arr[0], arr[1], arr[2]);
}

} // namespace

int main()
{
    int arr[3] = {1, 2, 3};
    std::printf("before function\n");
    std::printf("%d %d %d\n", arr[0], arr[1], arr[2]);

    // No decay here: the reference binds to arr, so modify_array's change
    // is made to these very elements and is still here after the call.
    modify_array(arr);

    std::printf("after function\n");
    std::printf("%d %d %d\n", arr[0], arr[1], arr[2]);

    // Exit would hide a failed write; fflush and ferror catch it here.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::perror("reference_to_array: write error");
        return 1;
    }
    return 0;
}
