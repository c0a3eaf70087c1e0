#include "modify_array.hpp"

#include <cstdio>

int main()
{
    int arr[3] = {1, 2, 3};
    std::printf("before function\n");
    std::printf("%d %d %d\n", arr[0], arr[1], arr[2]);

    // The array decays to a pointer to arr[0]: modify_array works on these
    // very elements, so its change is still here after the call.
    modify_array(arr);

    std::printf("after function\n");
    std::printf("%d %d %d\n", arr[0], arr[1], arr[2]);

    // The lines usually sit in stdio's buffer until exit, where a failed
    // write (a full disk, a closed descriptor) would pass unnoticed and a
    // script would take them as delivered. Closing here makes it visible.
    const bool failed_earlier = std::ferror(stdout) != 0;
    if (std::fclose(stdout) != 0 || failed_earlier) {
        std::perror("array_demo: write error");
        return 1;
    }
    return 0;
}
