// Prints the numbers the lesson states about sizeof, one a line: 12 and 3
// in main; in the function, the size of a pointer counted in ints, 1 where
// a pointer is 4 bytes and 2 where it is 8.
#include <cstddef>
#include <cstdio>
#include <type_traits>

namespace {

// The parameter is written int arr[3], but the compiler adjusts it to int*,
// as the static_assert confirms, so the division below is the very mistake
// that the lesson warns of: it divides the size of a pointer. Here it is
// made on purpose, and the warnings that g++, clang++ and clang-tidy give
// of it are turned off for that line alone.
std::size_t count(int arr[3])
{
    static_assert(std::is_same<decltype(arr), int*>::value,
                  "arr is an int*");
#ifdef __GNUC__
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsizeof-array-argument"
#pragma GCC diagnostic ignored "-Wsizeof-pointer-div"
#endif
    // NOLINTNEXTLINE(bugprone-sizeof-expression)
    return sizeof(arr) / sizeof(arr[0]);
#ifdef __GNUC__
#pragma GCC diagnostic pop
#endif
}

} // namespace

int main()
{
    int arr[3] = {1, 2, 3};
    std::printf("sizeof(arr) in main: %zu\n", sizeof(arr));
    std::printf("sizeof(arr) / sizeof(arr[0]) in main: %zu\n",
                sizeof(arr) / sizeof(arr[0]));
    std::printf("sizeof(arr) / sizeof(arr[0]) in count(int arr[3]): %zu\n",
                count(arr));

    // Exit would hide a failed write; fflush and ferror catch it here.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::perror("sizeof_array: write error");
        return 1;
    }
    return 0;
}
