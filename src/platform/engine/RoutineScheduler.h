#pragma once

#include "platform/engine/Routine.h"

#include <cstdint>
#include <vector>

class Component;

// Runs every started routine once per frame in the order they were started.
// A routine stopped while it is running (it stopped itself, or deactivated or
// destroyed its own node) finishes its current step and is discarded when it
// next suspends: a running coroutine frame is never destroyed.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle handle);
    void StopAll(Component* owner);
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;

    // The frame loop sets the clock at the start of every frame.
    void SetClock(std::uint64_t frame, double gameTime, double realTime);
    // Phase 4 of the frame: resumes the routines that are due.
    void Run();

    std::size_t Count() const;
    // Real seconds until the first routine is due (0: at the next frame;
    // infinity: none waits for a time). Game-time waits advance at
    // timeScale.
    double SecondsUntilDue(double timeScale) const;

    // Called by the awaitables.
    void WaitNextFrame(std::uint32_t slot);
    void WaitGameTime(std::uint32_t slot, double seconds);
    void WaitRealTime(std::uint32_t slot, double seconds);
    void WaitRoutine(std::uint32_t slot, RoutineHandle target);

    static RoutineScheduler* Current();

private:
    enum class Wait : std::uint8_t { None, NextFrame, GameTime, RealTime, Routine };

    struct Slot {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::uint32_t generation = 0;
        Wait wait = Wait::None;
        double until = 0.0;
        std::uint64_t suspendedFrame = 0;
        RoutineHandle awaited;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
    };

    void Resume(std::uint32_t index);
    void Release(std::uint32_t index);
    bool IsDue(const Slot& slot) const;

    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_free;
    std::vector<RoutineHandle> m_order; // start order; stale entries are skipped
    std::uint64_t m_frame = 0;
    double m_gameTime = 0.0;
    double m_realTime = 0.0;
};
