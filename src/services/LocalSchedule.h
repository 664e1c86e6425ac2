#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// The answers a local service owes, each due after a delay of real time.
// Pump runs the due ones once per frame, in the order they were promised;
// an answer is never run in the frame that promised it, so callers always
// hear back on a later frame, as they would from a real SDK.
class LocalSchedule {
public:
    void After(double seconds, std::function<void()> action);
    // Runs what is due now. Actions promised while it runs wait for the next call.
    void Pump();
    bool IsEmpty() const { return m_pending.empty(); }
    void Clear() { m_pending.clear(); }

private:
    struct Pending {
        double due;
        std::uint64_t frame;
        std::function<void()> action;
    };
    std::vector<Pending> m_pending;
};
