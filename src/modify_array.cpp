/*
 * Stores through the caller's pointer before printing, so the output shows the change.
 */
#include "modify_array.hpp"

#include <cstdio>

void modify_array(int* arr)
{
    arr[0] = 2;
    std::printf("in function\n");
    std::printf("%d %d %d\n", arr[0], arr[1], arr[2]);
}
