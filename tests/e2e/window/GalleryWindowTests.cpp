/*
 * Starts the real game executable as a child process and judges it from outside, by its exit
 * status, its printed text and the screenshots a script makes it take. The picture tests share a
 * single gallery run: the suite's set-up plays one script, which takes a picture before and after
 * two taps and a drag, and the tests then measure those two pictures without changing them. The
 * sound test makes a fresh gallery run for each case, and the command line tests call RunChild
 * directly. Runs write into temporary folders, removed at the end of a test or suite.
 */
#include "ChildProcess.h"
#include "GameRun.h"
#include "Picture.h"
#include "app/GalleryLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace GalleryLayout;

namespace {

// In design units, like the layout constants. The script drags to this point and the picture
// checks measure around it, so both must use the same value.
const Vector2 kDragTarget { 120.0f, -250.0f };

// Gives the two numbers with a space between, as the script's tap and drag lines take them:
// kDragTarget becomes "120 -250".
std::string Point(Vector2 p)
{
    std::ostringstream s;
    s << p.x << ' ' << p.y;
    return s.str();
}

// The folder outlives the run, since the screenshots in it are read afterwards; whoever called
// RunGallery removes it.
struct GalleryRun {
    std::string folder;
    ChildResult result;
};

// Starts the gallery in a real window with a script and fixed frames.
// `prepare`, when given, readies the run's folder and adds to the
// environment before the game starts.
GalleryRun RunGallery(const std::string& script, const char* audioDriver,
    const std::function<void(const std::string& folder, ChildEnvironment&)>& prepare = {})
{
    GalleryRun run;
    run.folder = TempFolder("bp-e2e");
    const std::string scriptFile = WriteFile(run.folder, "script.txt", script);
    // Set before prepare is called, so that prepare sees the driver and can still change it.
    ChildEnvironment env { { "SDL_AUDIODRIVER", std::string(audioDriver) } };
    if (prepare)
        prepare(run.folder, env);
    // Script, screenshots and data folder all lie in the run's own folder, so runs do not see each
    // other's files. The fixed step of 0.016666 s is about 60 frames to the second.
    run.result = RunChild({ BP_GAME_EXE, "--gallery", "--script", scriptFile, "--screenshot-dir", run.folder + "/shots",
                              "--fixed-dt", "0.016666", "--data-dir", run.folder + "/data" },
        GameEnvironment(env));
    return run;
}

// Starting the game is slow, so the tests of this suite share one run and must leave its pictures
// as they are.
class GalleryWindow : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Button, toggle and a drag between two pictures; a working sound
        // driver so that the mixer really plays the click.
        const std::string script = "at 0.5 shot before\n"
                                   "tap "
            + Point(kButtonCentre) + "\n"
                                     "wait 0.1\n"
                                     "tap "
            + Point(kToggleCentre) + "\n"
                                     "wait 0.1\n"
                                     "drag "
            + Point(kDraggableStart) + " " + Point(kDragTarget) + " 0.5\n"
                                                                  "wait 0.3\n"
                                                                  "shot after\n"
                                                                  "quit\n";
        s_run = new GalleryRun(RunGallery(script, "dummy"));
        // A missing or unreadable picture is kept as an empty optional here; SetUp reports it,
        // with the game's output.
        s_before = new std::optional<Picture>(Picture::Load(s_run->folder + "/shots/before.png"));
        s_after = new std::optional<Picture>(Picture::Load(s_run->folder + "/shots/after.png"));
    }
    static void TearDownTestSuite()
    {
        // With an error code given, remove_all reports a failure there instead of throwing out of
        // the teardown.
        std::error_code ec;
        if (!HasFailure())
            fs::remove_all(s_run->folder, ec);
        delete s_before;
        delete s_after;
        delete s_run;
    }
    // Hides the fixture's inherited HasFailure, which looks at the current test, while none is
    // running in the suite's teardown. This one counts the failed tests of the whole program, so a
    // failure in another suite keeps the folder too.
    static bool HasFailure() { return testing::UnitTest::GetInstance()->failed_test_count() > 0; }

    // A fatal failure here makes GoogleTest skip the test body, so the bodies can use both
    // pictures without checking them. The exit status comes first, because a game that failed
    // explains a missing picture.
    void SetUp() override
    {
        ASSERT_EQ(s_run->result.exitCode, 0) << s_run->result.output;
        ASSERT_TRUE(s_before->has_value()) << "no before.png in " << s_run->folder << "\n" << s_run->result.output;
        ASSERT_TRUE(s_after->has_value()) << "no after.png in " << s_run->folder;
    }
    // The first star follows the pointer and the second opens the optional, which SetUp has found
    // to hold a picture.
    const Picture& Before() const { return **s_before; }
    const Picture& After() const { return **s_after; }

    // Static because GoogleTest makes a new fixture object for every test, while the run has to
    // last for the whole suite.
    static GalleryRun* s_run;
    static std::optional<Picture>* s_before;
    static std::optional<Picture>* s_after;
};

GalleryRun* GalleryWindow::s_run = nullptr;
std::optional<Picture>* GalleryWindow::s_before = nullptr;
std::optional<Picture>* GalleryWindow::s_after = nullptr;

TEST_F(GalleryWindow, OpensAPortraitWindowAndDrawsAPicture)
{
    // The 9:16 shape checked in whole numbers, free of rounding: 540 by 960 gives 8640 on both
    // sides.
    EXPECT_EQ(Before().Width() * 16, Before().Height() * 9);
    // A frame of one flat colour has a spread of 0, so this fails on a window that opened but
    // stayed blank.
    EXPECT_GT(Before().BrightnessSpread(), 20.0f);
    EXPECT_GT(After().BrightnessSpread(), 20.0f);
    EXPECT_NE(s_run->result.output.find("Audio: dummy"), std::string::npos) << s_run->result.output;
}

TEST_F(GalleryWindow, TheDraggedObjectMovesWhereItWasDropped)
{
    // Only the middle half of the object in each direction is averaged, which keeps its edges and
    // the scene around it out of the colour even when it lands slightly off.
    const Vector2 inner = kDraggableSize * 0.5f;
    const Picture::Rgb object = Before().Mean(kDraggableStart, inner);
    // The object is now at the target and no longer at its start.
    EXPECT_LT(After().Mean(kDragTarget, inner).DistanceTo(object), 25.0f);
    // Shows that the target did not already look like the object before the drag; without this the
    // check above could pass with nothing moved.
    EXPECT_GT(Before().Mean(kDragTarget, inner).DistanceTo(object), 40.0f);
    EXPECT_GT(After().Mean(kDraggableStart, inner).DistanceTo(object), 40.0f);
}

TEST_F(GalleryWindow, TheButtonAndTheToggleAnswerTaps)
{
    // The limits are mean differences per colour channel, out of 255. A change of 12 in one
    // channel alone over the whole rect averages to exactly 4, which is not enough for the button.
    EXPECT_GT(After().Difference(Before(), kButtonCentre, kButtonSize * 0.8f), 4.0f);
    EXPECT_GT(After().Difference(Before(), kToggleCentre, kToggleSize * 0.6f), 10.0f);
    // An untouched part of the scene stays the same.
    EXPECT_LT(After().Difference(Before(), { 0.0f, 608.0f }, { 300.0f, 50.0f }), 1.0f);
}

// A font without a character draws the same box for each one it lacks. The test therefore turns
// every probe cell into a mask of its bright pixels and compares the shapes, with one probe drawn
// as that box on purpose. The pairs at the end use masks 0 to 5, so the order of the probe table
// matters.
TEST_F(GalleryWindow, KoreanJapaneseAndChineseGlyphsAreDrawnNotMissingBoxes)
{
    const Vector2 cell { kProbeCell, kProbeCell };
    std::vector<Picture::Mask> ink;
    for (int i = 0; i < static_cast<int>(kProbeGlyphs.size()); ++i)
        ink.push_back(Before().InkMask(ProbeCentre(i), cell));
    // Taken once the loop has filled the vector: a push_back after this could move the masks and
    // leave the reference dangling.
    const auto& missing = ink[kMissingProbe];
    // An empty box mask would be at distance 1 from any glyph with ink, and the comparisons below
    // would pass without proving anything.
    ASSERT_GT(InkShare(missing), 0.01f) << "the missing-glyph box itself is not drawn";
    for (int i = 0; i < kMissingProbe; ++i) {
        EXPECT_GT(InkShare(ink[i]), 0.02f) << kProbeGlyphs[i] << " has no ink";
        EXPECT_GT(MaskDistance(ink[i], missing), 0.3f) << kProbeGlyphs[i] << " looks like the missing-glyph box";
    }
    // Two different characters of each script differ from each other.
    for (int pair = 0; pair < 3; ++pair)
        EXPECT_GT(MaskDistance(ink[pair * 2], ink[pair * 2 + 1]), 0.3f)
            << kProbeGlyphs[pair * 2] << " and " << kProbeGlyphs[pair * 2 + 1] << " look the same";
}

// No sound device answers, or the mixer library itself cannot be loaded
// (a damaged copy found first): the game plays on silently and says why once.
TEST(GalleryWindowSound, RunsSilentlyWhenNoAudioDeviceOpens)
{
    struct Case {
        const char* name;
        const char* audioDriver;
        bool brokenMixer;
        const char* reason;
    };
    // The second case keeps the working dummy driver, so that the mixer library is the only thing
    // that fails. Each case expects its own reason in the output.
    const Case cases[] = {
        { "no device", "bogus", false, "no sound device" },
        { "no mixer library", "dummy", true, "no sound mixer" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GalleryRun run = RunGallery("at 0.3 tap " + Point(kButtonCentre) + "\nwait 0.1\nshot silent\nquit\n",
            c.audioDriver, [&](const std::string& folder, ChildEnvironment& env) {
                if (!c.brokenMixer)
                    return;
                // WriteFile does not create folders, so this one has to exist first.
                fs::create_directories(folder + "/lib");
                WriteFile(folder + "/lib", "libSDL2_mixer-2.0.so.0", "not a library");
                // The dynamic loader looks in these folders before the system's default ones, so
                // it meets the text file under the library's name first.
                env["LD_LIBRARY_PATH"] = folder + "/lib";
            });
        // A fatal failure leaves the test at once: the remaining cases do not run, and the folder
        // stays for a look at it.
        ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
        const auto shot = Picture::Load(run.folder + "/shots/silent.png");
        ASSERT_TRUE(shot.has_value()) << run.result.output;
        EXPECT_GT(shot->BrightnessSpread(), 20.0f);
        // Said once, not at every sound.
        const std::string& out = run.result.output;
        const auto first = out.find("runs silently");
        ASSERT_NE(first, std::string::npos) << out;
        // The search goes on one character past the first find, so any hit is a second message.
        EXPECT_EQ(out.find("runs silently", first + 1), std::string::npos) << out;
        EXPECT_NE(out.find(c.reason), std::string::npos) << out;
        std::error_code ec;
        fs::remove_all(run.folder, ec);
    }
}

TEST(GameCommandLine, BadInputOrBadTablesStopWithAMessageAndANonZeroStatus)
{
    const std::string folder = TempFolder("bp-e2e-args");
    const std::string badScript = WriteFile(folder, "bad.txt", "tap 0 0\nwobble\n");
    const std::string badAssets = folder + "/assets";
    fs::create_directories(badAssets + "/Table");
    // The array is cut off in the middle of an object, which no JSON parser can accept.
    WriteFile(badAssets + "/Table", "block_info.json", "[ { \"index\": 1, ");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        { { "--bad-option" }, "unknown option --bad-option" },
        { { "--seed", "many" }, "--seed needs a whole number" },
        { { "--gallery", "--script", badScript, "--data-dir", folder }, "line 2: unknown command \"wobble\"" },
        { { "--gallery", "--script", folder + "/absent.txt" }, "cannot read the script" },
        { { "--assets", folder + "/absent" }, "no asset folder" },
        { { "--check-tables", "--assets", badAssets }, "Table/block_info: file: malformed JSON" },
        // The game checks its tables before it opens a window.
        { { "--assets", badAssets, "--data-dir", folder + "/data" }, "the tables are unsound" },
    };
    for (const Case& c : cases) {
        std::vector<std::string> args { BP_GAME_EXE };
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ChildResult r = RunChild(args, GameEnvironment());
        // The first argument names the case in the failure text, so every case needs at least one.
        EXPECT_NE(r.exitCode, 0) << c.args[0];
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// Without a display that answers, the game says so at once instead of
// running unseen on SDL's offscreen driver. The timeout only catches a game
// that never stops.
TEST(GameCommandLine, WithoutADisplayItSaysSoAndFails)
{
    const std::string folder = TempFolder("bp-e2e-nodisplay");
    struct Case {
        const char* name;
        ChildEnvironment env;
    };
    // Each case sets or removes both display variables. One left as inherited could lead the game
    // to the tester's own desktop, where it would open and keep running.
    const Case cases[] = {
        { "no display named", { { "DISPLAY", std::nullopt }, { "WAYLAND_DISPLAY", std::nullopt } } },
        { "an X display nobody serves", { { "DISPLAY", std::string(":9999") }, { "WAYLAND_DISPLAY", std::nullopt } } },
        { "a Wayland display nobody serves", { { "DISPLAY", std::nullopt }, { "WAYLAND_DISPLAY", std::string("bp-nobody") } } },
        { "the X driver named, no display",
            { { "DISPLAY", std::nullopt }, { "WAYLAND_DISPLAY", std::nullopt }, { "SDL_VIDEODRIVER", std::string("x11") } } },
    };
    for (const Case& c : cases) {
        ChildEnvironment env = c.env;
        // Adds the removal only where the case names no driver: the first three cases lose any
        // inherited SDL_VIDEODRIVER, the last keeps its "x11".
        env.try_emplace("SDL_VIDEODRIVER", std::nullopt);
        const ChildResult r = RunChild({ BP_GAME_EXE, "--data-dir", folder }, GameEnvironment(env), 60.0);
        EXPECT_FALSE(r.timedOut) << c.name << ": still running after a minute\n" << r.output;
        EXPECT_NE(r.exitCode, 0) << c.name;
        EXPECT_NE(r.output.find("cannot open a display"), std::string::npos) << c.name << "\n" << r.output;
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// A folder named with --assets comes before the default ones and does not
// hide them: one holding only the generated art, or nothing at all, still
// finds the shipped tables.
TEST(GameCommandLine, AnAssetFolderIsSearchedBeforeTheDefaultOnes)
{
    const std::string folder = TempFolder("bp-e2e-assets");
    const std::string script = WriteFile(folder, "quit.txt", "at 0.5 quit\n");
    fs::create_directories(folder + "/empty");
    // Both rounds use the same data folder, so the second game starts on what the first one left
    // there.
    for (const std::string& named : { std::string(BP_BUILD_ASSETS_DIR), folder + "/empty" }) {
        // Checks the tables alone first, so a failure to find them shows apart from a failure of
        // the game itself.
        const ChildResult check = RunChild({ BP_GAME_EXE, "--check-tables", "--assets", named }, GameEnvironment());
        EXPECT_EQ(check.exitCode, 0) << named << "\n" << check.output;
        const ChildResult game = RunChild(
            { BP_GAME_EXE, "--assets", named, "--data-dir", folder + "/data", "--script", script, "--fixed-dt", "0.02" },
            GameEnvironment());
        EXPECT_EQ(game.exitCode, 0) << named << "\n" << game.output;
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

TEST(GameCommandLine, HelpListsTheOptionsAndSucceeds)
{
    // One option stands for the whole list here.
    const ChildResult r = RunChild({ BP_GAME_EXE, "--help" }, GameEnvironment());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("--screenshot-dir"), std::string::npos) << r.output;
}

} // namespace
