#pragma once

// Sets element 0 of the caller's array to 2, then prints "in function" and
// elements 0 to 2. Only a pointer arrives, so the array must have at least
// three elements.
void modify_array(int* arr);
