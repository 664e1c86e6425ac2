/*
 * Moves nodes along Bezier curves, with one coroutine per flight. MoveObject checks the curve's
 * shape and starts BezierMove, which advances a time value each frame and puts the node at the
 * point that Evaluate computes. The control points are read again on every frame, so changing them
 * during a flight bends the rest of its path.
 */
#include "missions/BezierManager.h"

#include "platform/base/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"


RoutineHandle BezierManager::MoveObject(Node* target, BezierCurve& array_move, float speed,
    std::function<void()> onComplete)
{
    // A rejected call returns an empty handle, and onComplete is not called.
    if (!target || !IsWellFormed(array_move)) {
        Log::Error("BezierManager: a flight needs a target and a curve of n + 1 levels holding n + 1 ... 1 points");
        return {};
    }
    return StartRoutine(BezierMove(target, array_move, speed, std::move(onComplete)));
}

bool BezierManager::IsWellFormed(const BezierCurve& array_move)
{
    if (array_move.empty() || array_move.front().size() != array_move.size())
        return false;
    for (std::size_t i = 0; i < array_move.size(); ++i)
        if (array_move[i].size() != array_move.size() - i)
            return false;
    return true;
}

Vector3 BezierManager::Evaluate(BezierCurve& array_move, float u)
{
    u = Mathf::Clamp01(u);
    const float v = 1.0f - u;
    // Each level blends the neighbours of the level before it: points 0, 10, 20 at u = 0.5 give 5,
    // 15 and then 10.
    for (std::size_t i = 0; i + 1 < array_move.size(); ++i) {
        const std::vector<Vector3>& level = array_move[i];
        std::vector<Vector3>& next = array_move[i + 1];
        for (std::size_t k = 0; k + 1 < level.size() && k < next.size(); ++k) {
            // Weighted form rather than a + (b - a) * u: at u = 1 it gives b
            // exactly, so a flight ends exactly on its last control point.
            next[k] = level[k] * v + level[k + 1] * u;
        }
    }
    return array_move.back().front();
}

Routine BezierManager::BezierMove(Node* target, BezierCurve& array_move, float speed, std::function<void()> onComplete)
{
    // A flight that would never arrive ends on the next frame instead.
    const bool instant = !(speed > 0.0f);
    if (instant)
        Log::Error("BezierManager: flight speed must be positive");
    target->localPosition = array_move.front().front();
    float time = 0.0f;
    co_await NextFrame {};
    for (;;) {
        // At speed 2 the flight takes about half a second. The instant case uses 2, which passes
        // the test below at once and is clamped to 1, the end point.
        time = instant ? 2.0f : time + Time::DeltaTime() * speed;
        target->localPosition = Evaluate(array_move, time);
        if (time > 1.0f) {
            if (onComplete)
                onComplete();
            co_return;
        }
        co_await NextFrame {};
    }
}
