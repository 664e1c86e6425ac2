/*
 * Plays the parsed commands in list order, calling Step at most once in each Advance. m_next is
 * the current command and m_phase how far it has got, so a tap or drag can span several calls
 * while the other kinds finish in one. Shots inside a drag are taken ahead of their turn and
 * skipped when m_next reaches them.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>
#include <limits>

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands)
    : m_commands(std::move(commands))
{
}

void ScriptPlayer::Advance(double now, ScriptTarget& target)
{
    while (m_next < m_commands.size()) {
        const ScriptCommand& c = m_commands[m_next];
        if (c.duringDrag && m_next < m_takenMidDrag) {
            // Already taken while its drag was moving.
            ++m_next;
            continue;
        }
        // The start time matters only before the first step; a command under way goes on in every
        // call.
        if (m_phase == 0 && now + 1e-9 < c.at)
            return;
        bool endFrame = false;
        if (!Step(c, now, target, endFrame))
            return;
        ++m_next;
        m_phase = 0;
        if (endFrame)
            return;
    }
}

void ScriptPlayer::TakeShotsDuringDrag(double now, ScriptTarget& target)
{
    // m_next is the drag itself, so its shots begin one further on. With the drag at 2 and shots
    // at 3 and 4, taking 3 sets m_takenMidDrag to 4, and the next call starts there.
    std::size_t i = std::max(m_next + 1, m_takenMidDrag);
    while (i < m_commands.size() && m_commands[i].duringDrag && now + 1e-9 >= m_commands[i].at) {
        target.Screenshot(m_commands[i].name);
        m_takenMidDrag = ++i;
    }
}

double ScriptPlayer::SecondsUntilNext(double now) const
{
    if (Finished())
        return std::numeric_limits<double>::infinity();
    if (m_phase != 0)
        return 0.0;
    return std::max(0.0, m_commands[m_next].at - now);
}

bool ScriptPlayer::Step(const ScriptCommand& c, double now, ScriptTarget& target, bool& endFrame)
{
    switch (c.kind) {
    case ScriptCommand::Kind::Tap:
        if (m_phase == 0) {
            target.Pointer(InputEvent::Type::PointerDown, c.from);
            m_phase = 1;
            return false;
        }
        target.Pointer(InputEvent::Type::PointerUp, c.from);
        endFrame = true;
        return true;
    case ScriptCommand::Kind::Drag: {
        if (m_phase == 0) {
            target.Pointer(InputEvent::Type::PointerDown, c.from);
            m_phase = 1;
            return false;
        }
        // For a drag from x -100 to 200 that starts at 1.0 and lasts 0.4 s, a frame at 1.1 gives t
        // = 0.25 and x = -25. Zero seconds would divide by zero, so t is 1 at once.
        const double t = c.seconds > 0.0 ? std::clamp((now - c.at) / c.seconds, 0.0, 1.0) : 1.0;
        const Vector2 at = c.from + (c.to - c.from) * static_cast<float>(t);
        if (m_phase == 1) {
            // Every drag moves at least once before it lets go.
            target.Pointer(InputEvent::Type::PointerMove, at);
            m_phase = 2;
            return false;
        }
        if (t < 1.0) {
            target.Pointer(InputEvent::Type::PointerMove, at);
            TakeShotsDuringDrag(now, target);
            return false;
        }
        target.Pointer(InputEvent::Type::PointerMove, c.to);
        target.Pointer(InputEvent::Type::PointerUp, c.to);
        endFrame = true;
        return true;
    }
    case ScriptCommand::Kind::Key:
        target.Key(c.key);
        endFrame = true;
        return true;
    case ScriptCommand::Kind::Shot:
        target.Screenshot(c.name);
        endFrame = true;
        return true;
    case ScriptCommand::Kind::Quit:
        target.Quit();
        endFrame = true;
        return true;
    }
    return true;
}
