#pragma once

#include "platform/base/Math.h"
#include "platform/engine/Component.h"

#include <functional>
#include <vector>

class Node;

// The levels of a de Casteljau construction: level 0 holds the n + 1
// control points of a curve of degree n, level i holds n + 1 - i points and
// the last level one. Levels 1 and above are scratch space.
using BezierCurve = std::vector<std::vector<Vector3>>;

// Moves scene nodes along Bezier curves over time. Every flight is a routine
// of its own; several may run at once. The points are local positions in the
// target's parent frame.
class BezierManager : public Component {
public:
    // Starts a flight that lasts 1 / speed seconds and returns at once. The
    // caller keeps `array_move` and `target` alive until the flight ends or
    // is stopped through the returned handle (StopFlight).
    RoutineHandle MoveObject(Node* target, BezierCurve& array_move, float speed, std::function<void()> onComplete);
    void StopFlight(RoutineHandle& flight) { StopRoutine(flight); }

    // Fills every level above the first with the construction at u and
    // returns the curve's point.
    static Vector3 Evaluate(BezierCurve& array_move, float u);
    // n + 1 levels holding n + 1, n, ..., 1 points.
    static bool IsWellFormed(const BezierCurve& array_move);

private:
    Routine BezierMove(Node* target, BezierCurve& array_move, float speed, std::function<void()> onComplete);
};
