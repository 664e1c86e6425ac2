// libFuzzer entry: arbitrary bytes as the stored game in progress, the
// stored scores and the raw rows of the integer keys (gold, state, combo,
// ...), which DataManager::Init must survive and turn into a well-formed
// game and record.
#include "platform/base/Log.h"
#include "record/support/RecordTestSupport.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string problem = RecordTestSupport::RunStoredDataInput(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "stored data gave a bad game in progress: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
