#include "modify_array.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    int elements[3];
    const char* printed;
};

// Beside main's own values, element 0 starts where adding to it or doubling
// it cannot land on 2 by luck, so only a store of 2 passes every case.
const Case cases[] = {
    {"small_and_negative", {-7, -4, 9}, "in function\n2 -4 9\n"},
    {"extremes", {5, INT_MIN, INT_MAX}, "in function\n2 -2147483648 2147483647\n"},
    {"as_in_main", {1, 2, 3}, "in function\n2 2 3\n"},
};

class ModifyArray : public testing::TestWithParam<Case> {
  protected:
    // The three elements sit between two guards, so a write before or past
    // them shows up as a changed guard.
    static constexpr int guard_before = 0x5a5a5a5a;
    static constexpr int guard_after = -0x3c3c3c3c;

    int buffer[5] = {guard_before, GetParam().elements[0], GetParam().elements[1],
                     GetParam().elements[2], guard_after};

    std::string call_and_capture_stdout()
    {
        testing::internal::CaptureStdout();
        modify_array(&buffer[1]);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_P(ModifyArray, StoresTwoInElementZeroAndLeavesTheRest)
{
    call_and_capture_stdout();

    const Case& c = GetParam();
    EXPECT_EQ(buffer[0], guard_before);
    EXPECT_EQ(buffer[1], 2);
    EXPECT_EQ(buffer[2], c.elements[1]);
    EXPECT_EQ(buffer[3], c.elements[2]);
    EXPECT_EQ(buffer[4], guard_after);
}

TEST_P(ModifyArray, PrintsTheElementsThroughThePointerAfterTheStore)
{
    EXPECT_EQ(call_and_capture_stdout(), GetParam().printed);
}

// As many elements as the header says the function needs, and no more, on
// the heap, so that a read past them is AddressSanitizer's to see.
TEST(ModifyArrayNeeds, NoMoreElementsThanTheHeaderSays)
{
    std::vector<int> elements(STATED_ELEMENTS);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        elements[i] = 7 * static_cast<int>(i) + 5;
    }
    testing::internal::CaptureStdout();
    modify_array(elements.data());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(elements[0], 2);
}

INSTANTIATE_TEST_SUITE_P(, ModifyArray, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& param_info) {
                             return param_info.param.name;
                         });

} // namespace
