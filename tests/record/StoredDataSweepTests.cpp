// The fuzz target's entry point, run over a fixed corpus of hostile inputs so
// every build (not only the clang fuzz build) checks it.
#include "platform/base/Log.h"
#include "record/support/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string RunInput(const std::string& input)
{
    return RecordTestSupport::RunStoredDataInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

// The hand-made seeds of the fuzz corpus: a first start and a game under
// way, both saved exactly as the game saves them.
std::vector<std::string> Seeds()
{
    std::vector<std::string> seeds;
    for (const char* name : { "fresh", "midgame" }) {
        std::ifstream file(std::filesystem::path(BP_SOURCE_DIR "/tests/record/fuzz/corpus") / name, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        seeds.push_back(text.str());
    }
    return seeds;
}

std::string Join(const std::vector<std::string>& parts)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i)
        out += (i ? std::string(1, '\0') : std::string()) + parts[i];
    return out;
}

// Fragments that have broken JSON readers and number parsers before.
const std::vector<std::string> kNasty = {
    "", "null", "true", "0", "-0", "[]", "{}", "[[]]", "[{}]", "\"\"", "[null]", "[[null]]",
    "1e400", "-1e400", "NaN", "Infinity", "1.0", "-2147483649", "2147483648", "18446744073709551616",
    "9223372036854775808", "-9223372036854775809", "\xff\xfe", "\"\\ud800\"", "\"\xc3\x28\"", "[1,]",
    "{\"isEnable\":true}", "{\"x\":1,\"x\":2}", std::string(3000, '['), std::string(3000, '{'),
    "[\"" + std::string(10000, 'a') + "\"]", "/* comment */ []", "[1] trailing", std::string("[\0]", 3),
};

} // namespace

TEST(StoredDataSweep, SeedsLoadWithoutComplaint)
{
    for (const std::string& seed : Seeds()) {
        ASSERT_FALSE(seed.empty());
        EXPECT_EQ(RunInput(seed), "");
        EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front().text;
    }
}

TEST(StoredDataSweep, HostileInputsAlwaysGiveAWellFormedGame)
{
    // Every nasty fragment in every one of the seven places.
    for (const std::string& nasty : kNasty) {
        for (std::size_t place = 0; place < 7; ++place) {
            std::vector<std::string> parts(7, "");
            parts[place] = nasty;
            ASSERT_EQ(RunInput(Join(parts)), "") << "fragment " << nasty.substr(0, 40) << " at " << place;
        }
    }

    // Deterministic mutations of the valid seeds: byte changes, cuts,
    // repeats and inserted fragments.
    const std::vector<std::string> seeds = Seeds();
    std::mt19937 random(7);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    for (int i = 0; i < 500; ++i) {
        std::string input = seeds[pick(seeds.size())];
        const int edits = 1 + static_cast<int>(pick(4));
        for (int e = 0; e < edits && !input.empty(); ++e) {
            const std::size_t at = pick(input.size());
            switch (pick(5)) {
            case 0:
                input[at] = static_cast<char>(pick(256));
                break;
            case 1:
                input.erase(at, pick(64) + 1);
                break;
            case 2:
                input.insert(at, input.substr(at, pick(200) + 1));
                break;
            case 3:
                input.insert(at, kNasty[pick(kNasty.size())].substr(0, 200));
                break;
            default:
                // Digits are where values go out of range.
                if (std::isdigit(static_cast<unsigned char>(input[at])))
                    input.replace(at, 1, std::to_string(static_cast<long long>(pick(40)) - 10));
                break;
            }
        }
        ASSERT_EQ(RunInput(input), "") << "mutation " << i;
    }
}

TEST(StoredDataSweep, HostileIntegerRowsNeverGiveANegativeCounterOrAnUnknownState)
{
    const std::string midgame = Seeds()[1];
    const std::vector<std::string> values = { "i4294968896", "i9223372036854775807", "i-9223372036854775808",
        "i-500", "i99", "i2147483647", "f12.75", "f-0.5", "f1e300", "n", "b\x01\x02", "lots", "", "i0" };
    for (const std::string& value : values) {
        for (std::size_t place = 0; place < RecordTestSupport::kStoredIntKeys; ++place) {
            std::vector<std::string> ints(RecordTestSupport::kStoredIntKeys, "i0");
            ints[place] = value;
            ASSERT_EQ(RunInput(midgame + std::string(1, '\0') + Join(ints)), "") << value << " at " << place;
        }
    }
}
