#pragma once

#include "platform/engine/Coroutine.h"
#include <cstddef>
#include <cstdint>
#include <utility>

class RoutineScheduler;

// A step routine: a coroutine that runs at once up to its first co_await and
// is then resumed by the frame loop. Write it as a member function returning
// Routine and start it with Component::StartRoutine.
//
//     Routine Fade() {
//         for (float t = 0; t < 1; t += Time::DeltaTime() * 2)
//             co_await NextFrame {};
//     }
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        // Frames come from a pool so that steady play allocates nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept
        : m_handle(std::exchange(other.m_handle, nullptr))
    {
    }
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            if (m_handle)
                m_handle.destroy();
            m_handle = std::exchange(other.m_handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine()
    {
        // A routine that was never started is simply discarded.
        if (m_handle)
            m_handle.destroy();
    }

    Handle Release() { return std::exchange(m_handle, nullptr); }

private:
    explicit Routine(Handle handle)
        : m_handle(handle)
    {
    }
    Handle m_handle;
};

// Names one started routine. Copyable; stale handles are harmless (the slot
// carries a generation number).
struct RoutineHandle {
    std::uint32_t slot = UINT32_MAX;
    std::uint32_t generation = 0;

    bool IsValid() const { return slot != UINT32_MAX; }
    // True while the routine has not finished or been stopped.
    bool IsRunning() const;
};

// Awaitables. Each asks the scheduler to resume the routine later.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Waits a number of seconds of scaled game time: the routine resumes on the
// first frame whose accumulated game time reaches the end of the wait.
struct Seconds {
    float seconds;
    explicit Seconds(float s)
        : seconds(s)
    {
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// The same in real (unscaled) time.
struct SecondsRealtime {
    float seconds;
    explicit SecondsRealtime(float s)
        : seconds(s)
    {
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// `co_await handle` waits until that routine has ended.
struct RoutineAwaiter {
    RoutineHandle target;
    bool await_ready() const noexcept { return !target.IsRunning(); }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};
inline RoutineAwaiter operator co_await(RoutineHandle handle) { return { handle }; }
