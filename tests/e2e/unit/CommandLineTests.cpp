/*
 * Feeds argument lists to the command line parser and checks the options or the error text that
 * comes back. An empty error means success, and a refused list must give a message that names the
 * option or argument at fault. The cases cover both ways of writing a value, the defaults, the
 * limits of the numbers and options that depend on each other. The help text is checked against a
 * list of option names kept here by hand.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Lets a test write its arguments as a braced list. The list holds the arguments alone, with no
// program name in front.
CommandLineResult Parse(std::vector<std::string> args) { return CommandLine::Parse(args); }

TEST(CommandLine, ReadsEveryOptionWithSeparateOrJoinedValues)
{
    // The seed is 2^64 - 1, the largest that fits 64 unsigned bits. Giving --assets twice, once in
    // each form, must add both roots in the order given.
    const auto r = Parse({ "--data-dir", "/tmp/d", "--assets=/a", "--assets", "/b", "--seed", "18446744073709551615",
        "--fixed-dt=0.016666", "--script", "s.txt", "--screenshot-dir", "shots", "--country", "kr", "--language", "ja_JP",
        "--gallery", "--check-tables" });
    ASSERT_EQ(r.error, "");
    const AppOptions& o = r.options;
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetRoots, (std::vector<std::string> { "/a", "/b" }));
    // The seed is dereferenced next, so a missing one has to stop the test here.
    ASSERT_TRUE(o.seed);
    EXPECT_EQ(*o.seed, 18446744073709551615ull);
    ASSERT_TRUE(o.fixedDt);
    EXPECT_DOUBLE_EQ(*o.fixedDt, 0.016666);
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.screenshotDir, "shots");
    // The country was given as "kr": it is stored in upper case.
    EXPECT_EQ(o.country, "KR");
    EXPECT_EQ(o.language, "ja_JP");
    EXPECT_TRUE(o.gallery);
    EXPECT_TRUE(o.checkTables);
    EXPECT_FALSE(o.help);
}

TEST(CommandLine, ReadsTheSimulatorAndTheLocalServiceSwitches)
{
    const auto r = Parse({ "--simulate", "1000", "--seed", "1", "--threads=3", "--ads", "nofill", "--sign-in-fails" });
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.simulateGames, 1000);
    EXPECT_EQ(r.options.simulateThreads, 3);
    EXPECT_EQ(Parse({ "--simulate", "5" }).options.simulateThreads, 0) << "0: one per core";
    EXPECT_EQ(r.options.adFill, "nofill");
    EXPECT_TRUE(r.options.signInFails);
}

TEST(CommandLine, NothingGivenMeansTheGameWithDefaults)
{
    const auto r = Parse({});
    EXPECT_EQ(r.error, "");
    EXPECT_FALSE(r.options.gallery);
    // An absent seed or step is empty rather than 0, so the caller can tell "not given" from a
    // number.
    EXPECT_FALSE(r.options.seed);
    EXPECT_FALSE(r.options.fixedDt);
    EXPECT_TRUE(r.options.assetRoots.empty());
}

TEST(CommandLine, RejectsBadInputWithAMessageNamingIt)
{
    struct Case {
        std::vector<std::string> args;
        // Only a part of the message is compared, so the rest of its wording may change freely.
        std::string fragment;
    };
    // Numbers must be read to their last character and lie in range: "12x" is refused, and so is
    // 18446744073709551616, one more than the largest seed. A seed of -1 must not wrap round to a
    // huge one. "50x720" has the right form but too small a width, and "--threads 4" is refused
    // only because --simulate is absent.
    const Case cases[] = {
        { { "--bad-option" }, "unknown option --bad-option" },
        { { "stray" }, "unexpected argument \"stray\"" },
        { { "--seed" }, "--seed needs a value" },
        { { "--seed", "-1" }, "--seed needs a whole number" },
        { { "--seed", "12x" }, "--seed needs a whole number" },
        { { "--seed", "18446744073709551616" }, "--seed needs a whole number" },
        { { "--fixed-dt", "0" }, "--fixed-dt needs seconds" },
        { { "--fixed-dt", "2" }, "--fixed-dt needs seconds" },
        { { "--fixed-dt", "nan" }, "--fixed-dt needs seconds" },
        { { "--country", "KOR" }, "--country needs a two-letter" },
        { { "--country", "1A" }, "--country needs a two-letter" },
        { { "--language", "klingon" }, "--language needs a language" },
        { { "--gallery=yes" }, "--gallery takes no value" },
        { { "--script" }, "--script needs a value" },
        { { "--simulate", "0" }, "--simulate needs a number of games" },
        { { "--simulate", "10x" }, "--simulate needs a number of games" },
        { { "--simulate", "99999999999" }, "--simulate needs a number of games" },
        { { "--simulate", "9", "--threads", "0" }, "--threads needs a number of threads" },
        { { "--simulate", "9", "--threads", "1025" }, "--threads needs a number of threads" },
        { { "--threads", "4" }, "--threads goes with --simulate" },
        { { "--ads", "sometimes" }, "--ads needs fill, nofill or fail" },
        { { "--sign-in-fails=1" }, "--sign-in-fails takes no value" },
        { { "--window", "1280" }, "--window needs a size" },
        { { "--window", "1280x" }, "--window needs a size" },
        { { "--window", "1280x720x3" }, "--window needs a size" },
        { { "--window", "50x720" }, "--window needs a size" },
        { { "--window", "1280y720" }, "--window needs a size" },
    };
    for (const Case& c : cases) {
        const auto r = Parse(c.args);
        // Input accepted by mistake leaves the error empty, and then the fragment is not found
        // either, so the case still fails.
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << "args[0]=" << c.args[0] << " error=" << r.error;
    }
}

TEST(CommandLine, AWindowSizeIsReadAsWidthByHeight)
{
    const auto r = Parse({ "--window", "1280x720" });
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.windowWidth, 1280);
    EXPECT_EQ(r.options.windowHeight, 720);
    // A width of 0 stands for no --window given.
    EXPECT_EQ(Parse({}).options.windowWidth, 0);
}

TEST(CommandLine, HelpNamesEveryOption)
{
    EXPECT_TRUE(Parse({ "--help" }).options.help);
    EXPECT_TRUE(Parse({ "-h" }).options.help);
    const std::string usage = CommandLine::Usage();
    // An option added to the parser must be added to this list too, or its absence from the help
    // goes unnoticed.
    for (const char* option : { "--data-dir", "--assets", "--seed", "--fixed-dt", "--script", "--screenshot-dir",
             "--country", "--language", "--gallery", "--check-tables", "--simulate", "--threads", "--ads", "--sign-in-fails", "--window", "--help" })
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
