#pragma once

#include "platform/base/Math.h"
#include "platform/engine/Input.h"

#include <string>
#include <string_view>
#include <vector>

// A timed input script for real-window runs. One command a line:
//
//   # a comment (also after a command)
//   at 1.5 tap 0 -300          at 1.5 s of game time, tap a design point
//   wait 0.5                   the next command half a second later
//   drag -100 0 200 0 0.4      press, move for 0.4 s, release
//   key back                   the back key (Escape)
//   shot title                 write title.png into the screenshot folder
//   quit
//
// A command without `at` runs when the previous one has finished (a drag
// finishes at its end), after any `wait`. Times never go backwards.
struct ScriptCommand {
    enum class Kind { Tap, Drag, Key, Shot, Quit };
    Kind kind = Kind::Tap;
    double at = 0.0;       // seconds of game time when it starts
    double seconds = 0.0;  // drags: how long the pointer moves
    Vector2 from;          // tap point, drag start
    Vector2 to;            // drag end
    KeyCode key = KeyCode::None;
    std::string name;      // shots: the file name without ".png"
    // Shots only: taken while the drag before it is still moving (its time
    // falls inside the drag), so the held block can be seen.
    bool duringDrag = false;
    int line = 0;
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error; // "line 3: ..." when the script is unsound
};

namespace Script {

ScriptParseResult Parse(std::string_view text);

} // namespace Script
