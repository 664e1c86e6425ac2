/*
 * Checks the two halves of scripted input: parsing text into timed commands, and playing those
 * commands to a target frame by frame. Parsing works out an absolute time for every command, so
 * the player needs only the current time and the target. Playback tests feed it through Play at a
 * fixed rate and compare what a recording target received in each frame. A command may go out
 * later than its time, because the one before it must finish first.
 */
#include "app/Script.h"
#include "app/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(Script, AtSetsTheTimeAndWaitCountsFromTheEndOfThePreviousCommand)
{
    const auto r = Script::Parse("# setup\n"
                                 "at 1.5 tap 10 -20   # the play button\n"
                                 "wait 0.5\n"
                                 "drag 0 0 100 50 0.4\n"
                                 "wait 0.25\n"
                                 "key back\n"
                                 "\n"
                                 "shot title.png\n"
                                 "at 9 quit\n");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.commands.size(), 5u);
    const auto& c = r.commands;
    EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Tap);
    EXPECT_DOUBLE_EQ(c[0].at, 1.5);
    EXPECT_EQ(c[0].from, Vector2(10, -20));
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].kind, ScriptCommand::Kind::Drag);
    EXPECT_DOUBLE_EQ(c[1].at, 2.0);
    EXPECT_EQ(c[1].to, Vector2(100, 50));
    EXPECT_DOUBLE_EQ(c[1].seconds, 0.4);
    EXPECT_EQ(c[2].kind, ScriptCommand::Kind::Key);
    EXPECT_DOUBLE_EQ(c[2].at, 2.65); // after the drag's 0.4 s and the wait
    EXPECT_EQ(c[2].key, KeyCode::Escape);
    EXPECT_EQ(c[3].kind, ScriptCommand::Kind::Shot);
    EXPECT_EQ(c[3].name, "title");
    EXPECT_DOUBLE_EQ(c[3].at, 2.65);
    EXPECT_EQ(c[4].kind, ScriptCommand::Kind::Quit);
    EXPECT_DOUBLE_EQ(c[4].at, 9.0);
}

// The expected text need only occur within the message. Commands from good lines before the bad
// one are dropped too, so a caller never gets half a script.
TEST(Script, AnErrorNamesItsLineAndDropsTheWholeScript)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // Times in the messages are those at which the previous command ends: a drag at 1 lasting 1 s
    // gives 2. Two waits of 50000 are each within the limit, but their sum is not, so the running
    // time is checked as well as the single number.
    const Case cases[] = {
        { "tap 1 2\nhop 3 4\n", "line 2: unknown command \"hop\"" },
        { "tap 1\n", "line 1: missing tap position" },
        { "tap 1 x\n", "line 1: tap position is not a number: \"x\"" },
        { "tap 1 2 3\n", "line 1: unexpected \"3\" after tap" },
        { "drag 0 0 1 1 -1\n", "line 1: drag seconds must not be negative" },
        { "at 2 tap 0 0\nat 1 tap 0 0\n", "line 2: at 1 is before the previous command ends (2)" },
        // Only a shot may fall inside a drag, and not before it starts.
        { "drag 0 0 1 1 1\nat 0.5 tap 0 0\n", "line 2: at 0.5 is before the previous command ends (1)" },
        { "at 1 drag 0 0 1 1 1\nat 0.5 shot a\n", "line 2: at 0.5 is before the previous command ends (2)" },
        { "wait -1\n", "line 1: wait seconds must not be negative" },
        { "wait 1 2\n", "line 1: unexpected \"2\" after wait" },
        { "key home\n", "line 1: unknown key \"home\"" },
        { "\n\nshot ../etc/x\n", "line 3: screenshot name \"../etc/x\" must be" },
        { "shot .hidden\n", "line 1: screenshot name \".hidden\" must be" },
        { "at\n", "line 1: missing time after at" },
        // Nothing beyond a day: a game waiting for it would never quit.
        { "wait 99999999999999999999\n", "line 1: wait seconds 1e+20 is beyond a day" },
        { "at 86401 tap 0 0\n", "line 1: time after at 86401 is beyond a day" },
        { "drag 0 0 1 1 90000\n", "line 1: drag seconds 90000 is beyond a day" },
        { "wait 50000\nwait 50000\n", "line 2: the script's time after this wait 100000 is beyond a day" },
        { "at 86000 drag 0 0 1 1 500\n", "line 1: the script's time after this command 86500 is beyond a day" },
    };
    for (const Case& c : cases) {
        const auto r = Script::Parse(c.text);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << " -> " << r.error;
        EXPECT_TRUE(r.commands.empty());
    }
}

// The limit itself is allowed: the drag starts at 86399, lasts 1 s, and quit falls on 86400.
TEST(Script, AScriptOfExactlyADayIsAccepted)
{
    const auto r = Script::Parse("wait 86399\nat 86399 drag 0 0 1 1 1\nquit\n");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_DOUBLE_EQ(r.commands[1].at, 86400.0);
}

TEST(Script, AnEmptyScriptHasNoCommands)
{
    const auto r = Script::Parse("# nothing\n\n");
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.commands.empty());
}

// Records what the player sends, frame by frame.
class Recorder : public ScriptTarget {
public:
    void Pointer(InputEvent::Type type, Vector2 world) override
    {
        // The default stream format writes whole floats without a decimal point, so a move to 25.0
        // reads "move 25 0" in the expected lists.
        const char* name = type == InputEvent::Type::PointerDown ? "down" : type == InputEvent::Type::PointerUp ? "up" : "move";
        std::ostringstream s;
        s << name << " " << world.x << " " << world.y;
        frame.push_back(s.str());
    }
    void Key(KeyCode) override { frame.push_back("key"); }
    void Screenshot(const std::string& name) override { frame.push_back("shot " + name); }
    void Quit() override { frame.push_back("quit"); }

    // Gathers calls until the test clears it; Play does so before every frame.
    std::vector<std::string> frame;
};

// Plays a script at 10 frames per second and answers what each frame got.
std::vector<std::vector<std::string>> Play(const char* text, int frames)
{
    // A parse error is recorded as a test failure, which keeps a mistyped script from passing as
    // one that does nothing.
    auto parsed = Script::Parse(text);
    EXPECT_EQ(parsed.error, "");
    ScriptPlayer player(std::move(parsed.commands));
    Recorder target;
    std::vector<std::vector<std::string>> out;
    for (int i = 0; i < frames; ++i) {
        target.frame.clear();
        // Frame i is played at i * 0.1 s, and its list is stored even when empty, so the position
        // in the result is the frame number.
        player.Advance(i * 0.1, target);
        out.push_back(target.frame);
    }
    return out;
}

using Frames = std::vector<std::vector<std::string>>;

// The shot is due at 0.2 like the tap, but the tap holds frames 2 and 3 with its press and
// release, so the shot waits for frame 4.
TEST(ScriptPlayer, ATapPressesInOneFrameAndReleasesInTheNext)
{
    const auto frames = Play("at 0.2 tap 5 6\nshot a\n", 6);
    EXPECT_EQ(frames, (Frames { {}, {}, { "down 5 6" }, { "up 5 6" }, { "shot a" }, {} }));
}

// The position follows the share of the duration that has passed: 0.1 of 0.4 s gives 25 of 100.
// The last frame carries both the final move and the release, and quit, though due at 0.4, gets
// the next frame.
TEST(ScriptPlayer, ADragMovesEveryFrameForItsDurationThenReleasesAtTheEnd)
{
    const auto frames = Play("drag 0 0 100 0 0.4\nquit\n", 8);
    EXPECT_EQ(frames, (Frames { { "down 0 0" }, { "move 25 0" }, { "move 50 0" }, { "move 75 0" }, { "move 100 0", "up 100 0" },
                          { "quit" }, {}, {} }));
}

TEST(ScriptPlayer, AShotTimedInsideADragIsTakenWhileTheBlockIsStillHeld)
{
    // The second shot is due at 0.25, between two frames, and is taken in the first frame at or
    // after that time, the one at 0.3. It follows the move of its frame, so the picture belongs to
    // the new position.
    const auto frames = Play("drag 0 0 100 0 0.4\nat 0.2 shot held\nat 0.25 shot later\nquit\n", 8);
    EXPECT_EQ(frames, (Frames { { "down 0 0" }, { "move 25 0" }, { "move 50 0", "shot held" },
                          { "move 75 0", "shot later" }, { "move 100 0", "up 100 0" }, { "quit" }, {}, {} }));
    // The drag keeps its own end: what follows waits for it, not for the shot.
    const auto r = Script::Parse("drag 0 0 100 0 0.4\nat 0.2 shot held\nwait 0.1\ntap 1 1\n");
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.commands[1].duringDrag);
    // Counted from the end of the drag, 0.4 + 0.1 = 0.5; counted from the shot it would have been
    // 0.3.
    EXPECT_DOUBLE_EQ(r.commands[2].at, 0.5);
}

// Even with no duration the press, a move and the release are spread over three frames, so the
// target sees the pointer move while held down.
TEST(ScriptPlayer, AZeroLengthDragStillMovesOnceBeforeLettingGo)
{
    const auto frames = Play("drag 0 0 10 10 0\n", 4);
    EXPECT_EQ(frames, (Frames { { "down 0 0" }, { "move 10 10" }, { "move 10 10", "up 10 10" }, {} }));
}

TEST(ScriptPlayer, EachShotAndKeyGetsAFrameOfItsOwn)
{
    auto parsed = Script::Parse("shot a\nshot b\nkey back\n");
    ScriptPlayer player(std::move(parsed.commands));
    Recorder target;
    // The same time is passed on every call, which shows that commands are spaced by calls and not
    // by the clock. The recorder is not cleared between calls here, so its list grows from one
    // entry to three.
    player.Advance(0.0, target);
    EXPECT_EQ(target.frame, (std::vector<std::string> { "shot a" }));
    player.Advance(0.0, target);
    player.Advance(0.0, target);
    EXPECT_EQ(target.frame, (std::vector<std::string> { "shot a", "shot b", "key" }));
    EXPECT_TRUE(player.Finished());
}

} // namespace
