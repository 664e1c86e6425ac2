#include "platform/MemoryPrefs.h"
#include <gtest/gtest.h>
TEST(MemoryPrefs, WrongTypeAnswersDefault)
{
    MemoryPrefs p;
    p.SetString("k", "x");
    EXPECT_EQ(p.GetInt("k", 7), 7);
}
