#pragma once

#include "app/Script.h"

#include <string>
#include <vector>

// Where a script's input goes. The real window turns these into SDL events;
// tests record them.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    virtual void Pointer(InputEvent::Type type, Vector2 world) = 0;
    virtual void Key(KeyCode key) = 0;
    // Picture of the frame about to be drawn, as NAME.png.
    virtual void Screenshot(const std::string& name) = 0;
    virtual void Quit() = 0;
};

// Plays a parsed script against the game clock, one step per frame: call
// Advance before each frame with the game time reached so far. A tap
// presses in one frame and releases in the next; a drag presses, moves
// every frame along the line for its duration, then releases; a shot takes
// the picture of its frame, and the next command waits for the next frame.
// A shot timed inside a drag is taken in the first frame at or after its
// time while the block is still held.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptCommand> commands);

    void Advance(double now, ScriptTarget& target);
    bool Finished() const { return m_next >= m_commands.size(); }
    // Game seconds until the script next acts (0: in the next frame;
    // infinity: it is finished).
    double SecondsUntilNext(double now) const;

private:
    // True when the command is done and the next may run this frame.
    bool Step(const ScriptCommand& c, double now, ScriptTarget& target, bool& endFrame);
    void TakeShotsDuringDrag(double now, ScriptTarget& target);

    std::vector<ScriptCommand> m_commands;
    std::size_t m_next = 0;
    int m_phase = 0; // progress through the current command
    std::size_t m_takenMidDrag = 0; // shots before this index were taken mid-drag
};
