#include "platform/engine/RoutineScheduler.h"

#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

namespace {

// Coroutine frames are recycled through free lists by size class. Under
// AddressSanitizer plain new and delete are used instead, so that a frame
// used after it was freed is reported rather than hidden by the pool.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUsePool = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUsePool = false;
#else
constexpr bool kUsePool = true;
#endif
#else
constexpr bool kUsePool = true;
#endif

class FramePool {
public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 64; // up to 4 KiB

    void* Allocate(std::size_t size)
    {
        const std::size_t cls = (size + kGranule - 1) / kGranule;
        if (!kUsePool || cls >= kClasses)
            return ::operator new(size);
        if (!m_free[cls])
            Grow(cls);
        FreeBlock* block = m_free[cls];
        m_free[cls] = block->next;
        return block;
    }

    void Free(void* frame, std::size_t size) noexcept
    {
        const std::size_t cls = (size + kGranule - 1) / kGranule;
        if (!kUsePool || cls >= kClasses) {
            ::operator delete(frame);
            return;
        }
        auto* block = static_cast<FreeBlock*>(frame);
        block->next = m_free[cls];
        m_free[cls] = block;
    }

    ~FramePool()
    {
        for (void* slab : m_slabs)
            ::operator delete(slab);
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };

    // NOTE: frames of one size come in slabs of several, so that the few
    // moments when more routines of a kind run at once than ever before
    // (effects overlapping in quick play) seldom reach the heap.
    static constexpr std::size_t kFramesPerSlab = 16;

    void Grow(std::size_t cls)
    {
        const std::size_t bytes = cls * kGranule;
        auto* slab = static_cast<unsigned char*>(::operator new(bytes * kFramesPerSlab));
        m_slabs.push_back(slab);
        for (std::size_t i = kFramesPerSlab; i-- > 0;) {
            auto* block = reinterpret_cast<FreeBlock*>(slab + i * bytes);
            block->next = m_free[cls];
            m_free[cls] = block;
        }
    }

    std::array<FreeBlock*, kClasses> m_free {};
    std::vector<void*> m_slabs;
};

FramePool& Pool()
{
    static FramePool pool;
    return pool;
}

constexpr double kTimeEpsilon = 1e-6;

} // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Pool().Allocate(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { Pool().Free(frame, size); }

void Routine::promise_type::unhandled_exception() noexcept
{
    // No exception may cross a component; one escaping a routine is a bug.
    Log::Error("A step routine threw an exception; stopping the process");
    std::abort();
}

RoutineScheduler* RoutineScheduler::Current()
{
    Engine* engine = Context::Current().GetEngine();
    return engine ? &engine->Routines() : nullptr;
}

bool RoutineHandle::IsRunning() const
{
    const RoutineScheduler* scheduler = RoutineScheduler::Current();
    return scheduler && scheduler->IsRunning(*this);
}

void NextFrame::await_suspend(Routine::Handle handle) const noexcept
{
    handle.promise().scheduler->WaitNextFrame(handle.promise().slot);
}

void Seconds::await_suspend(Routine::Handle handle) const noexcept
{
    handle.promise().scheduler->WaitGameTime(handle.promise().slot, seconds);
}

void SecondsRealtime::await_suspend(Routine::Handle handle) const noexcept
{
    handle.promise().scheduler->WaitRealTime(handle.promise().slot, seconds);
}

void RoutineAwaiter::await_suspend(Routine::Handle handle) const noexcept
{
    handle.promise().scheduler->WaitRoutine(handle.promise().slot, target);
}

RoutineScheduler::RoutineScheduler()
{
    m_slots.reserve(1024);
    m_free.reserve(1024);
    m_order.reserve(1024);
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

void RoutineScheduler::SetClock(std::uint64_t frame, double gameTime, double realTime)
{
    m_frame = frame;
    m_gameTime = gameTime;
    m_realTime = realTime;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner)
{
    Routine::Handle handle = routine.Release();
    if (!handle)
        return {};
    std::uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& slot = m_slots[index];
    slot.handle = handle;
    slot.owner = owner;
    slot.generation += 1;
    slot.wait = Wait::None;
    slot.live = true;
    slot.running = false;
    slot.stopRequested = false;
    handle.promise().scheduler = this;
    handle.promise().slot = index;
    const RoutineHandle result { index, slot.generation };
    m_order.push_back(result);
    // A routine runs at once up to its first wait.
    Resume(index);
    return result;
}

void RoutineScheduler::Resume(std::uint32_t index)
{
    m_slots[index].running = true;
    m_slots[index].wait = Wait::None;
    m_slots[index].handle.resume();
    // The vector may have grown while the routine ran: index again.
    Slot& slot = m_slots[index];
    slot.running = false;
    if (!slot.handle.done() && !slot.stopRequested)
        return;
    const bool finished = slot.handle.done() && !slot.stopRequested;
    const RoutineHandle ended { index, slot.generation };
    Release(index);
    // A routine awaiting this one goes on in the same frame, as if the
    // awaited steps had been written inline.
    if (finished)
        for (std::uint32_t i = 0; i < m_slots.size(); ++i) {
            const Slot& waiter = m_slots[i];
            if (waiter.live && !waiter.running && !waiter.stopRequested && waiter.wait == Wait::Routine
                && waiter.awaited.slot == ended.slot && waiter.awaited.generation == ended.generation)
                Resume(i);
        }
}

void RoutineScheduler::Release(std::uint32_t index)
{
    Slot& slot = m_slots[index];
    if (!slot.live)
        return;
    Routine::Handle handle = slot.handle;
    slot.live = false;
    slot.handle = nullptr;
    slot.owner = nullptr;
    m_free.push_back(index);
    // Destroying the frame runs the routine's local destructors, which may
    // call back into the scheduler; the slot is already free by then.
    handle.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    if (!IsRunning(handle))
        return;
    Slot& slot = m_slots[handle.slot];
    if (slot.running)
        slot.stopRequested = true;
    else
        Release(handle.slot);
}

void RoutineScheduler::StopAll(Component* owner)
{
    if (!owner)
        return;
    for (std::uint32_t i = 0; i < m_slots.size(); ++i) {
        Slot& slot = m_slots[i];
        if (!slot.live || slot.owner != owner)
            continue;
        if (slot.running)
            slot.stopRequested = true;
        else
            Release(i);
    }
}

void RoutineScheduler::StopEverything()
{
    for (std::uint32_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i].live) {
            if (m_slots[i].running)
                m_slots[i].stopRequested = true;
            else
                Release(i);
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    if (!handle.IsValid() || handle.slot >= m_slots.size())
        return false;
    const Slot& slot = m_slots[handle.slot];
    return slot.live && slot.generation == handle.generation && !slot.stopRequested;
}

std::size_t RoutineScheduler::Count() const
{
    return static_cast<std::size_t>(std::count_if(m_slots.begin(), m_slots.end(), [](const Slot& s) { return s.live; }));
}

void RoutineScheduler::WaitNextFrame(std::uint32_t index)
{
    Slot& slot = m_slots[index];
    slot.wait = Wait::NextFrame;
    slot.suspendedFrame = m_frame;
}

void RoutineScheduler::WaitGameTime(std::uint32_t index, double seconds)
{
    Slot& slot = m_slots[index];
    slot.wait = Wait::GameTime;
    slot.until = m_gameTime + seconds;
    slot.suspendedFrame = m_frame;
}

void RoutineScheduler::WaitRealTime(std::uint32_t index, double seconds)
{
    Slot& slot = m_slots[index];
    slot.wait = Wait::RealTime;
    slot.until = m_realTime + seconds;
    slot.suspendedFrame = m_frame;
}

void RoutineScheduler::WaitRoutine(std::uint32_t index, RoutineHandle target)
{
    Slot& slot = m_slots[index];
    slot.wait = Wait::Routine;
    slot.awaited = target;
    slot.suspendedFrame = m_frame;
}

bool RoutineScheduler::IsDue(const Slot& slot) const
{
    if (!slot.live || slot.running || slot.stopRequested)
        return false;
    switch (slot.wait) {
    case Wait::None:
        return false;
    case Wait::NextFrame:
        return m_frame > slot.suspendedFrame;
    case Wait::GameTime:
        return m_frame > slot.suspendedFrame && m_gameTime + kTimeEpsilon >= slot.until;
    case Wait::RealTime:
        return m_frame > slot.suspendedFrame && m_realTime + kTimeEpsilon >= slot.until;
    case Wait::Routine:
        return !IsRunning(slot.awaited);
    }
    return false;
}

double RoutineScheduler::SecondsUntilDue(double timeScale) const
{
    double soonest = std::numeric_limits<double>::infinity();
    for (const Slot& slot : m_slots) {
        if (!slot.live || slot.running || slot.stopRequested)
            continue;
        switch (slot.wait) {
        case Wait::NextFrame:
            return 0.0;
        case Wait::GameTime:
            if (timeScale > 0.0)
                soonest = std::min(soonest, (slot.until - m_gameTime) / timeScale);
            break;
        case Wait::RealTime:
            soonest = std::min(soonest, slot.until - m_realTime);
            break;
        case Wait::None:
        case Wait::Routine:
            break; // woken by another routine, which is counted itself
        }
    }
    return std::max(soonest, 0.0);
}

void RoutineScheduler::Run()
{
    // Routines started during this pass wait for the next frame; each one
    // already ran its first step when it was started.
    const std::size_t count = m_order.size();
    for (std::size_t i = 0; i < count; ++i) {
        const RoutineHandle entry = m_order[i];
        const Slot& slot = m_slots[entry.slot];
        if (slot.generation == entry.generation && IsDue(slot))
            Resume(entry.slot);
    }
    // Keep the start order of the survivors; erase_if keeps the capacity.
    std::erase_if(m_order, [this](RoutineHandle entry) {
        const Slot& slot = m_slots[entry.slot];
        return !slot.live || slot.generation != entry.generation;
    });
}
