#include "modify_array.hpp"

#include <cstdio>

// Stands in for modify_array in a build of main alone. It reports what it
// was given and gives each element a value of its own, so that a main which
// prints one element in another's place, a copy, or what it printed before
// the call, prints a line that no luck makes right: after the real
// modify_array, elements 0 and 1 are both 2.
void modify_array(int* arr)
{
    std::printf("stand-in received %d %d %d\n", arr[0], arr[1], arr[2]);
    arr[0] = 9;
    arr[1] = 8;
    arr[2] = 7;
}
