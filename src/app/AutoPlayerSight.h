#pragma once

#include "platform/base/Math.h"
#include "tables/TableRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Component;
class Engine;
class GameBlock;
class MapManager;
class Node;

// What the automatic player reads off the screen: which widget answers the
// screen in front, where a press reaches a widget, and where a finger must
// let go for a dragged block to land on a cell. Nothing here changes the
// game; every press goes through the pointer path.
namespace AutoPlayerSight {

struct Widget {
    const Component* component = nullptr; // a Button or a Toggle
    std::string name;                     // for the log
};

enum class PopupChoice { Play, PlayAgain, ContinueForGold, Decline, Other };

struct PopupAnswer {
    // A popup or a fade is in front of the board: no block can be played.
    bool blocking = false;
    // What to press; none while the popup is to be left alone (the quit
    // question, the end-of-game animation).
    Widget widget;
    PopupChoice choice = PopupChoice::Other;
    // How many times the usual settling time the popup is left on screen
    // before it is answered: the daily gold, the offer and the result are
    // there to be read.
    float linger = 1.0f;
};

// The local ad network's full-screen advertisement, and its close button
// once it shows.
bool AdShowing(Engine& engine);
const Component* AdCloseButton(Engine& engine);

// The storage notice's OK while the notice is up: the player reads it and
// plays on, and so does the bot (storage that cannot be written must not
// end a trial run).
const Component* StorageNoticeOk(Engine& engine);

// The consent screens: both toggles on (Korea), the accept toggle and OK
// (Europe).
Widget TermsAnswer(Engine& engine);

// The main scene's popups: play on the title, confirm the daily bonus,
// continue for gold with `gold` at least the price (else decline), play
// again on the result, leave the shop and the options.
PopupAnswer MainPopupAnswer(Engine& engine, int gold);

// A point inside the widget where a press would reach it (nothing else in
// front of it), or nothing.
std::optional<Vector2> PressPoint(Engine& engine, const Component* widget);
// The centre of one of the block's tiles that a press would reach.
std::optional<Vector2> BlockPressPoint(Engine& engine, GameBlock* view);
// Where the finger must be for a block dragged in `dragFrame` to have its
// origin on cell (x, y): the block stands above the finger.
Vector2 FingerForCell(const Node* dragFrame, int x, int y, int tileSize);
// The engine's board after the shape lands at (x, y) and its full lines go;
// the board as it is when the shape does not fit there.
std::uint64_t BoardAfter(const MapManager& map, const std::vector<TableTile>& shape, int x, int y);

} // namespace AutoPlayerSight
