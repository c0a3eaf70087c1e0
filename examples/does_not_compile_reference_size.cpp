// Does not compile: a reference to an int[3] binds to an int[3] alone, and
// this arr is an int[4]. Built with -DMAKE_IT_COMPILE, arr is an int[3],
// and it does.
#include <cstdio>

#ifdef MAKE_IT_COMPILE
#define SIZE 3
#else
#define SIZE 4
#endif

namespace {

void modify_array(int (&arr)[3])
{
    arr[0] = 2;
    std::printf("%d %d %d\n", arr[0], arr[1], arr[2]);
}

} // namespace

int main()
{
    int arr[SIZE] = {1, 2, 3};
    modify_array(arr); // does not compile
    return 0;
}
