#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Every test starts from a fresh process-wide context: a headless device,
// empty memory preferences, no singletons and an empty log.
class FreshContextListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        Context::Reset();
        Log::ClearLines();
        Random::SetSource(nullptr);
        Random::Seed(1);
    }
    void OnTestEnd(const testing::TestInfo&) override { Random::SetSource(nullptr); }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Expected errors would drown the test output; BP_TEST_LOG=1 shows them.
    const char* echo = std::getenv("BP_TEST_LOG");
    Log::SetEcho(echo && *echo == '1');
    testing::UnitTest::GetInstance()->listeners().Append(new FreshContextListener);
    return RUN_ALL_TESTS();
}
