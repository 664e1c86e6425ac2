#include "app/DecimalNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* text;
    bool ok;
    double value;
};

// Times and steps of the command line and the scripts; the web page reads
// them with strtod, the desktop with from_chars, and both must agree.
const Case kCases[] = {
    { "0.5", true, 0.5 },
    { "-2", true, -2.0 },
    { "1e-3", true, 0.001 },
    { "0.0166667", true, 0.0166667 },
    { "3.", true, 3.0 },
    { ".25", true, 0.25 },
    { "", false, 0 },
    { " 1", false, 0 },
    { "\t1", false, 0 },
    { "1 ", false, 0 },
    { "+1", false, 0 },
    { "0x10", false, 0 },
    { "-0X1p3", false, 0 },
    { "inf", false, 0 },
    { "-infinity", false, 0 },
    { "nan", false, 0 },
    { "1e400", false, 0 },
    { "1.5s", false, 0 },
    { "1,5", false, 0 },
    { "-", false, 0 },
    { "e5", false, 0 },
};

TEST(DecimalNumber, StrtodReaderTakesTheSameNumbersAsTheStandardOne)
{
    for (const Case& c : kCases) {
        double value = -99;
        EXPECT_EQ(ParseDecimalNumberWithStrtod(c.text, value), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
#if BP_FLOAT_FROM_CHARS
        double standard = -99;
        EXPECT_EQ(ParseDecimalNumberWithFromChars(c.text, standard), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_DOUBLE_EQ(standard, c.value) << c.text;
        }
#endif
    }
}

} // namespace
