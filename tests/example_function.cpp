// One example of examples/, EXAMPLE_SOURCE, whose function EXAMPLE_FUNCTION
// is tried on elements that all differ, 5 7 11, and, where its parameter
// takes any length, on four, 5 7 11 13: so that what it does shows, not
// what it happens to print on main's 1 2 3. After each call, this prints
// what the caller's elements hold; sizeof_array's count is given arrays of
// three and of five, and this prints what it counts of each.

// The example's own main, renamed, is not called.
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage)
#define main example_main
// NOLINTNEXTLINE(bugprone-suspicious-include)
#include EXAMPLE_SOURCE
#undef main

#include <array>
#include <cstddef>
#include <cstdio>
#include <vector>
#if __cplusplus >= 202002L
#include <span>
#endif

// Inline, so that those of them that an example has no use for go unused
// without a word.
namespace tried {

inline void caller_holds(const int* elements, std::size_t n)
{
    std::printf("caller holds");
    for (std::size_t i = 0; i < n; ++i) {
        std::printf(" %d", elements[i]);
    }
    std::printf("\n");
}

inline void try_function(void (*function)(int*, std::size_t))
{
    int three[3] = {5, 7, 11};
    function(three, 3);
    caller_holds(three, 3);
    int four[4] = {5, 7, 11, 13};
    function(four, 4);
    caller_holds(four, 4);
}

inline void try_function(void (*function)(int (&)[3]))
{
    int three[3] = {5, 7, 11};
    function(three);
    caller_holds(three, 3);
}

#if __cplusplus >= 202002L
inline void try_function(void (*function)(std::span<int>))
{
    int three[3] = {5, 7, 11};
    function(std::span<int>(three));
    caller_holds(three, 3);
    int four[4] = {5, 7, 11, 13};
    function(std::span<int>(four));
    caller_holds(four, 4);
}
#endif

inline void try_function(void (*function)(std::array<int, 3>))
{
    std::array<int, 3> three{5, 7, 11};
    function(three);
    caller_holds(three.data(), three.size());
}

inline void try_function(void (*function)(std::array<int, 3>&))
{
    std::array<int, 3> three{5, 7, 11};
    function(three);
    caller_holds(three.data(), three.size());
}

inline void try_function(void (*function)(std::vector<int>))
{
    for (std::vector<int> elements : {std::vector<int>{5, 7, 11}, std::vector<int>{5, 7, 11, 13}}) {
        function(elements);
        caller_holds(elements.data(), elements.size());
    }
}

inline void try_function(void (*function)(std::vector<int>&))
{
    for (std::vector<int> elements : {std::vector<int>{5, 7, 11}, std::vector<int>{5, 7, 11, 13}}) {
        function(elements);
        caller_holds(elements.data(), elements.size());
    }
}

inline void try_function(std::size_t (*function)(int*))
{
    int three[3] = {5, 7, 11};
    std::printf("count of three: %zu\n", function(three));
    int five[5] = {5, 7, 11, 13, 17};
    std::printf("count of five: %zu\n", function(five));
}

// None of the above takes the function: its parameter is of another kind
// than those that the tried lines of examples/CMakeLists.txt stand for.
template <typename Function> void try_function(Function)
{
    static_assert(sizeof(Function) == 0,
                  "the example's function takes a parameter that no try_function here tries on "
                  "other elements than main's: another length than its line in "
                  "examples/CMakeLists.txt says it takes, or a kind that needs a try_function "
                  "of its own");
}

} // namespace tried

int main()
{
    tried::try_function(EXAMPLE_FUNCTION);
    return 0;
}
