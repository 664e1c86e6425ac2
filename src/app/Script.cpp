/*
 * Turns the text of an input script into a list of timed commands, or into one error that names
 * the line at fault. Parse goes through the text line by line, cuts comments, splits the rest into
 * words and has ParseCommand fill a ScriptCommand from them through a LineParser; it deals with
 * "wait" and "at" itself. A running cursor, the time at which the previous command ends, gives a
 * start to commands that name none and catches those that would go back in time. The first error
 * empties the list, so a script is accepted whole or not at all.
 */
#include "app/Script.h"

#include "app/DecimalNumber.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace Script {

namespace {

bool Number(const std::string& text, double& out) { return ParseDecimalNumber(text, out); }

// No script runs longer than a day: a time beyond it is a typing slip (a
// digit too many), and a game waiting for it would never quit.
constexpr double kLongestScriptSeconds = 24.0 * 60.0 * 60.0;

std::string BeyondADay(const char* what, double seconds)
{
    // A stream prints the limit as 86400, where std::to_string would write 86400.000000.
    std::ostringstream why;
    why << what << " " << seconds << " is beyond a day (a script may last at most " << kLongestScriptSeconds
        << " seconds)";
    return why.str();
}

// A screenshot name becomes a file in the screenshot folder: a plain name,
// so that a script cannot write anywhere else.
bool SafeName(const std::string& name)
{
    // No slash passes the loop below, and refusing a leading dot rules out "." and ".." along with
    // hidden files.
    if (name.empty() || name.size() > 100 || name[0] == '.')
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

// Hands out the words of one line from left to right. A reader that fails puts its reason in error
// and returns false, so calls can be chained with || and the first failure is the one reported.
struct LineParser {
    std::vector<std::string> words;
    std::size_t next = 0;
    std::string error;

    bool Done() const { return next >= words.size(); }
    bool Word(std::string& out, const char* what)
    {
        if (Done()) {
            error = std::string("missing ") + what;
            return false;
        }
        out = words[next++];
        return true;
    }
    bool Value(double& out, const char* what)
    {
        std::string word;
        if (!Word(word, what))
            return false;
        if (!Number(word, out)) {
            error = std::string(what) + " is not a number: \"" + word + "\"";
            return false;
        }
        return true;
    }
    bool Point(Vector2& out, const char* what)
    {
        double x = 0, y = 0;
        // The || reads x before y and stops at the first failure; out is written only when both
        // are numbers.
        if (!Value(x, what) || !Value(y, what))
            return false;
        out = { static_cast<float>(x), static_cast<float>(y) };
        return true;
    }
};

// Reads from p.next on, so the caller can step past an "at" and its time first. The start time and
// line number are the caller's to set; on false the reason is in p.error.
bool ParseCommand(LineParser& p, ScriptCommand& c)
{
    std::string verb;
    if (!p.Word(verb, "a command"))
        return false;
    if (verb == "tap") {
        c.kind = ScriptCommand::Kind::Tap;
        if (!p.Point(c.from, "tap position"))
            return false;
    } else if (verb == "drag") {
        c.kind = ScriptCommand::Kind::Drag;
        if (!p.Point(c.from, "drag start") || !p.Point(c.to, "drag end") || !p.Value(c.seconds, "drag seconds"))
            return false;
        if (c.seconds < 0.0) {
            p.error = "drag seconds must not be negative";
            return false;
        }
        if (c.seconds > kLongestScriptSeconds) {
            p.error = BeyondADay("drag seconds", c.seconds);
            return false;
        }
    } else if (verb == "key") {
        c.kind = ScriptCommand::Kind::Key;
        std::string key;
        if (!p.Word(key, "key name"))
            return false;
        if (key == "back" || key == "escape")
            c.key = KeyCode::Escape;
        else if (key == "space")
            c.key = KeyCode::Space;
        else if (key == "enter")
            c.key = KeyCode::Return;
        else {
            p.error = "unknown key \"" + key + "\" (back, escape, space, enter)";
            return false;
        }
    } else if (verb == "shot") {
        c.kind = ScriptCommand::Kind::Shot;
        if (!p.Word(c.name, "screenshot name"))
            return false;
        // "title" and "title.png" both give "title". A bare ".png" is not cut, as it has only four
        // characters, and then fails SafeName for its leading dot.
        if (c.name.size() > 4 && c.name.compare(c.name.size() - 4, 4, ".png") == 0)
            c.name.resize(c.name.size() - 4);
        if (!SafeName(c.name)) {
            p.error = "screenshot name \"" + c.name + "\" must be letters, digits, '_', '-' or '.', not starting with '.'";
            return false;
        }
    } else if (verb == "quit") {
        c.kind = ScriptCommand::Kind::Quit;
    } else {
        p.error = "unknown command \"" + verb + "\" (tap, drag, key, shot, quit, at, wait)";
        return false;
    }
    // Leftover words are an error rather than ignored: "tap 1 2 3" stops at "3".
    if (!p.Done()) {
        p.error = "unexpected \"" + p.words[p.next] + "\" after " + verb;
        return false;
    }
    return true;
}

} // namespace

namespace {

// The drag that shots taken mid-drag belong to: the last command when only
// such shots follow it.
const ScriptCommand* LastDrag(const std::vector<ScriptCommand>& commands)
{
    // Walks back over mid-drag shots until it meets a drag; a tap, a key or an ordinary shot on
    // the way ends the search with nullptr. The pointer leads into the vector, so it holds only
    // until the next push_back.
    for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
        if (it->kind == ScriptCommand::Kind::Drag)
            return &*it;
        if (!it->duringDrag)
            return nullptr;
    }
    return nullptr;
}

} // namespace

ScriptParseResult Parse(std::string_view text)
{
    ScriptParseResult result;
    double cursor = 0.0; // when the next command may start
    int lineNumber = 0;
    std::size_t start = 0;
    // The bound includes text.size() because a text ending in a newline has one more, empty line,
    // and the tests of end against the size leave the loop there.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.resize(hash);

        LineParser p;
        // Splitting on whitespace also drops the '\r' of Windows line ends.
        std::istringstream words(line);
        for (std::string w; words >> w;)
            p.words.push_back(w);
        if (p.words.empty()) {
            if (end == text.size())
                break;
            continue;
        }
        auto fail = [&](const std::string& why) {
            result.commands.clear();
            result.error = "line " + std::to_string(lineNumber) + ": " + why;
            return result;
        };

        // A wait adds no command; it only moves the cursor on.
        if (p.words[0] == "wait") {
            double seconds = 0.0;
            p.next = 1;
            if (!p.Value(seconds, "wait seconds"))
                return fail(p.error);
            if (seconds < 0.0)
                return fail("wait seconds must not be negative");
            if (!p.Done())
                return fail("unexpected \"" + p.words[p.next] + "\" after wait");
            if (seconds > kLongestScriptSeconds)
                return fail(BeyondADay("wait seconds", seconds));
            // Waits add up: two of 50000 seconds pass one by one, but the second would take the
            // cursor to 100000, beyond 86400.
            if (cursor + seconds > kLongestScriptSeconds)
                return fail(BeyondADay("the script's time after this wait", cursor + seconds));
            cursor += seconds;
            continue;
        }
        ScriptCommand c;
        c.line = lineNumber;
        c.at = cursor;
        if (p.words[0] == "at") {
            double at = 0.0;
            p.next = 1;
            if (!p.Value(at, "time after at"))
                return fail(p.error);
            if (at < 0.0)
                return fail("time after at must not be negative");
            if (at > kLongestScriptSeconds)
                return fail(BeyondADay("time after at", at));
            // A shot may fall inside the drag before it: the picture of
            // a block still held. The drag keeps its own end.
            const ScriptCommand* drag = LastDrag(result.commands);
            // For a drag at 1 lasting 0.4, a shot at 1.2 is inside it, while one at 1.4 is not,
            // since the drag has ended by then.
            const bool midDrag = p.words.size() > 2 && p.words[2] == "shot" && drag && at + 1e-9 >= drag->at
                && at < drag->at + drag->seconds;
            // The tolerance absorbs rounding: three waits of 0.1 add up to slightly more than 0.3,
            // and "at 0.3" must still be accepted after them.
            if (midDrag) {
                c.duringDrag = true;
            } else if (at + 1e-9 < cursor) {
                std::ostringstream why;
                why << "at " << at << " is before the previous command ends (" << cursor << ")";
                return fail(why.str());
            }
            c.at = at;
        }
        // p.next is 0 for a plain command and 2 after "at" and its time, so the verb is the next
        // word either way.
        if (!ParseCommand(p, c))
            return fail(p.error);
        if (!c.duringDrag && c.at + c.seconds > kLongestScriptSeconds)
            return fail(BeyondADay("the script's time after this command", c.at + c.seconds));
        // A mid-drag shot leaves the cursor at the drag's end. With a drag at 1 for 0.4 and a shot
        // at 1.2, a following tap without a time starts at 1.4, not 1.2.
        if (!c.duringDrag)
            cursor = c.at + c.seconds;
        result.commands.push_back(std::move(c));
        if (end == text.size())
            break;
    }
    return result;
}

} // namespace Script
