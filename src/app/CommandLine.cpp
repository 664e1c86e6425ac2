/*
 * Turns the argument list into an AppOptions, or into one error text at the first argument that
 * does not fit. Parse splits a long option at its '=', sets the switches that stand alone itself,
 * and hands every other name to the table in ValueOptions. The setters there check a value, store
 * it and answer with an error text, empty for success. Rules that join two options are checked
 * after the loop, so the order in which they are typed does not matter.
 */
#include "app/CommandLine.h"

#include "app/DecimalNumber.h"

#include "ads/LocalAdConfig.h"

#include <cerrno>
#include <cstdlib>

#include "platform/sdl/SystemLocale.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

namespace CommandLine {

namespace {

// Reads the whole text as a decimal number. from_chars stops at the first character that is no
// digit, so "12x" fails on ptr == end with 12 already in out; use out only after true. A number
// past 64 bits gives an error instead of wrapping round.
bool ParseUnsigned(const std::string& text, std::uint64_t& out)
{
    // No sign is accepted, not even where it would change nothing: "+7" and "-0" are refused.
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Accepts zero and negative numbers too; the range is for the caller to check.
bool ParseSeconds(const std::string& text, double& out) { return ParseDecimalNumber(text, out); }

using Setter = std::function<std::string(AppOptions&, const std::string&)>;

// The options that need a value, by their full name with the dashes. The map is built on the first
// call and shared after that. A setter stores only once its check has passed, so a refused value
// leaves the option as it was.
const std::map<std::string, Setter>& ValueOptions()
{
    static const std::map<std::string, Setter> options {
        { "--data-dir", [](AppOptions& o, const std::string& v) {
             o.dataDir = v;
             return std::string();
         } },
        { "--assets", [](AppOptions& o, const std::string& v) {
             // Appends where the other setters overwrite: repeated folders are all kept in typed
             // order, while "--seed 1 --seed 2" leaves 2.
             o.assetRoots.push_back(v);
             return std::string();
         } },
        { "--seed", [](AppOptions& o, const std::string& v) {
             std::uint64_t seed = 0;
             if (!ParseUnsigned(v, seed))
                 return "--seed needs a whole number from 0 to 18446744073709551615, not \"" + v + "\"";
             o.seed = seed;
             return std::string();
         } },
        { "--fixed-dt", [](AppOptions& o, const std::string& v) {
             double dt = 0.0;
             // 1 itself is allowed and 0 is not, since a step of 0 would never move time on. NaN
             // and infinity have already failed in the parser.
             if (!ParseSeconds(v, dt) || dt <= 0.0 || dt > 1.0)
                 return "--fixed-dt needs seconds per frame above 0 and at most 1, not \"" + v + "\"";
             o.fixedDt = dt;
             return std::string();
         } },
        { "--script", [](AppOptions& o, const std::string& v) {
             o.scriptFile = v;
             return std::string();
         } },
        { "--screenshot-dir", [](AppOptions& o, const std::string& v) {
             o.screenshotDir = v;
             return std::string();
         } },
        { "--country", [](AppOptions& o, const std::string& v) {
             // The size test comes first so that both characters exist. The casts matter because
             // isalpha and toupper are undefined for a negative char, which a byte of non-ASCII
             // text can be. Only the form is checked: "zz" passes and becomes "ZZ".
             if (v.size() != 2 || !std::isalpha(static_cast<unsigned char>(v[0]))
                 || !std::isalpha(static_cast<unsigned char>(v[1])))
                 return "--country needs a two-letter country code such as KR or US, not \"" + v + "\"";
             o.country = { static_cast<char>(std::toupper(static_cast<unsigned char>(v[0]))),
                 static_cast<char>(std::toupper(static_cast<unsigned char>(v[1]))) };
             return std::string();
         } },
        { "--simulate", [](AppOptions& o, const std::string& v) {
             char* end = nullptr;
             // strtol sets errno on overflow but never clears it, so an older error would make a
             // good number look bad.
             errno = 0;
             const long games = std::strtol(v.c_str(), &end, 10);
             // An empty text leaves end on the terminating null just as a full read does, hence
             // its own test. "50x" stops at the x and fails. The upper limit also keeps the cast
             // to int below from losing anything.
             if (v.empty() || *end != '\0' || errno != 0 || games < 1 || games > 10'000'000)
                 return "--simulate needs a number of games from 1 to 10000000, not \"" + v + "\"";
             o.simulateGames = static_cast<int>(games);
             return std::string();
         } },
        { "--threads", [](AppOptions& o, const std::string& v) {
             char* end = nullptr;
             errno = 0;
             const long threads = std::strtol(v.c_str(), &end, 10);
             // Starts at 1 because 0 in simulateThreads means that the option was not given.
             if (v.empty() || *end != '\0' || errno != 0 || threads < 1 || threads > 1024)
                 return "--threads needs a number of threads from 1 to 1024, not \"" + v + "\"";
             o.simulateThreads = static_cast<int>(threads);
             return std::string();
         } },
        { "--ads", [](AppOptions& o, const std::string& v) {
             // The parsed mode is dropped here; the check only guards the text that is stored.
             if (!LocalAdConfig::ParseFill(v))
                 return "--ads needs fill, nofill or fail, not \"" + v + "\"";
             o.adFill = v;
             return std::string();
         } },
        { "--window", [](AppOptions& o, const std::string& v) {
             int w = 0, h = 0;
             char x = 0, extra = 0;
             std::istringstream in(v);
             // Reads number, letter, number, and then wants a further read to fail: "1280x720"
             // passes, while "1280x720p" leaves p in extra and is refused. A number too large for
             // int fails the stream before the range is looked at.
             if (!(in >> w >> x >> h) || (x != 'x' && x != 'X') || (in >> extra) || w < 100 || h < 100 || w > 8192 || h > 8192)
                 return "--window needs a size such as 1280x720 (100 to 8192 points each way), not \"" + v + "\"";
             o.windowWidth = w;
             o.windowHeight = h;
             return std::string();
         } },
        { "--language", [](AppOptions& o, const std::string& v) {
             if (!SystemLocale::FromUserText(v))
                 return "--language needs a language code or name such as ko, ja_JP, zh-Hant or Korean, not \"" + v + "\"";
             o.language = v;
             return std::string();
         } },
    };
    return options;
}

} // namespace

// Stops at the first error, with the options read so far still filled in, so look at error before
// using options.
CommandLineResult Parse(const std::vector<std::string>& args)
{
    CommandLineResult result;
    AppOptions& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Cuts at the first '=' only, so "--data-dir=/a=b" gives "/a=b". The value must be copied
        // before the name is shortened. "--script=" counts as a value, an empty one, and the next
        // argument is not taken for it. A single-dash name is never split.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        // These must not swallow the next argument, so they are handled before the table. A new
        // switch needs a branch below as well as its name here: the last else turns on help for
        // whatever is left.
        if (name == "--help" || name == "-h" || name == "--gallery" || name == "--check-tables"
            || name == "--sign-in-fails" || name == "--autoplay") {
            if (value) {
                result.error = name + " takes no value";
                return result;
            }
            if (name == "--gallery")
                o.gallery = true;
            else if (name == "--check-tables")
                o.checkTables = true;
            else if (name == "--sign-in-fails")
                o.signInFails = true;
            else if (name == "--autoplay")
                o.autoplay = true;
            else
                o.help = true;
            continue;
        }
        const auto& options = ValueOptions();
        auto it = options.find(name);
        if (it == options.end()) {
            // A leading dash only chooses the wording: "-x" is an unknown option, "game" an
            // unexpected argument.
            result.error = name.rfind("-", 0) == 0 ? "unknown option " + name : "unexpected argument \"" + name + "\"";
            return result;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                result.error = name + " needs a value";
                return result;
            }
            // The next argument is the value even if it begins with a dash, which lets "--seed -5"
            // reach the setter and its message. Advancing i keeps the loop from reading it again
            // as an option.
            value = args[++i];
        }
        if (std::string error = it->second(o, *value); !error.empty()) {
            result.error = std::move(error);
            return result;
        }
    }
    // Empty and 0 stand for options not given. Only one of the two messages can be reported, this
    // one first.
    if (o.autoplay && !o.scriptFile.empty())
        result.error = "--autoplay and --script both drive the pointer; use one of them";
    else if (o.simulateThreads > 0 && o.simulateGames == 0)
        result.error = "--threads goes with --simulate N";
    return result;
}

// The defaults and limits named in the text are typed by hand, so a change in ValueOptions has to
// be repeated here.
std::string Usage()
{
    return "Usage: blockpuzzle [options]\n"
           "\n"
           "Opens the game in a window.\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR        keep the player's data (prefs.sqlite, game.log) in DIR\n"
           "                        instead of the per-user folder\n"
           "  --assets DIR          read assets from DIR before the default folders (repeat\n"
           "                        for several, searched in order); the default folders:\n"
           "                        ../share/blockpuzzle/assets next to the executable,\n"
           "                        else the build's asset folders\n"
           "  --seed N              seed the random generator (the same seed deals the same\n"
           "                        blocks)\n"
           "  --fixed-dt S          advance every frame by S seconds, whatever the clock says\n"
           "  --script FILE         play timed input from FILE (taps, drags, keys,\n"
           "                        screenshots, quit)\n"
           "  --screenshot-dir DIR  where the script's screenshots go (default: the current\n"
           "                        folder)\n"
           "  --country CC          pretend the device is in country CC (e.g. KR, DE, US)\n"
           "  --language LANG       pretend the device speaks LANG (e.g. ko, ja, zh-Hans,\n"
           "                        es_ES, Russian)\n"
           "  --window WxH          open the window at this size, such as 1280x720 for a\n"
           "                        landscape window (default: portrait 450x800)\n"
           "  --gallery             show every sprite, the fonts of every language and the\n"
           "                        widgets on one scene\n"
           "  --check-tables        check the shipped tables, print what is wrong, and exit\n"
           "  --ads MODE            the local ad network: fill (default), nofill (every load\n"
           "                        fails and is retried) or fail (ads load but do not show)\n"
           "  --sign-in-fails       the local game services refuse every sign-in\n"
           "  --simulate N          no window: the bot plays N games with the rules and the\n"
           "                        shipped tables and prints score statistics (with --seed)\n"
           "  --threads T           with --simulate: play the games on T threads (default:\n"
           "                        one per core); the statistics are the same for any T\n"
           "  --autoplay            the bot plays the game in the window through pointer\n"
           "                        events, a move about every 0.6 s, from the first launch\n"
           "  --help                show this text\n"
           "\n"
           "Script lines (times in seconds, positions in design units: 720 wide and 1280\n"
           "tall at 9:16, taller in a taller window such as 390x844, origin at the centre,\n"
           "y up):\n"
           "  at T COMMAND          run COMMAND at T seconds of game time\n"
           "  wait S                the next command runs S seconds after the previous one\n"
           "  tap X Y | drag X1 Y1 X2 Y2 SECONDS | key back | shot NAME | quit\n"
           "  # starts a comment\n";
}

} // namespace CommandLine
