#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A token for one listener. Destroying or resetting it unsubscribes; it may
// outlive the event it came from.
class Subscription {
public:
    // What a listener is taken off again; held weakly, so the token may
    // outlive it.
    struct Source {
        virtual ~Source() = default;
        virtual void Remove(std::uint64_t id) = 0;
    };

    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe)
        : m_unsubscribe(std::move(unsubscribe))
        , m_active(static_cast<bool>(m_unsubscribe))
    {
    }
    // Events use this form: it keeps no function object, so subscribing
    // allocates nothing once the event has spare room.
    Subscription(std::weak_ptr<Source> source, std::uint64_t id)
        : m_source(std::move(source))
        , m_id(id)
        , m_active(true)
    {
    }
    Subscription(Subscription&& other) noexcept
        : m_unsubscribe(std::exchange(other.m_unsubscribe, nullptr))
        , m_source(std::exchange(other.m_source, {}))
        , m_id(std::exchange(other.m_id, 0))
        , m_active(std::exchange(other.m_active, false))
    {
    }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_unsubscribe = std::exchange(other.m_unsubscribe, nullptr);
            m_source = std::exchange(other.m_source, {});
            m_id = std::exchange(other.m_id, 0);
            m_active = std::exchange(other.m_active, false);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset()
    {
        if (!std::exchange(m_active, false))
            return;
        if (auto unsubscribe = std::exchange(m_unsubscribe, nullptr))
            unsubscribe();
        if (auto source = std::exchange(m_source, {}).lock())
            source->Remove(m_id);
    }
    bool IsActive() const { return m_active; }

private:
    std::function<void()> m_unsubscribe;
    std::weak_ptr<Source> m_source;
    std::uint64_t m_id = 0;
    bool m_active = false;
};

// A multicast event. Listeners run synchronously in subscription order.
// Subscribing or unsubscribing during a dispatch is safe: a removed listener
// is not called any more, an added one first hears the next dispatch.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event()
        : m_state(std::make_shared<State>())
    {
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Listener listener)
    {
        State& state = *m_state;
        const std::uint64_t id = ++state.nextId;
        // A box left by an earlier listener is used again.
        std::unique_ptr<Slot> slot;
        if (!state.spare.empty()) {
            slot = std::move(state.spare.back());
            state.spare.pop_back();
            *slot = Slot { id, std::move(listener), false };
        } else {
            slot = std::make_unique<Slot>(Slot { id, std::move(listener), false });
        }
        state.slots.push_back(std::move(slot));
        return Subscription(std::weak_ptr<Subscription::Source>(m_state), id);
    }

    void Invoke(Args... args)
    {
        // Keep the state alive even if a listener destroys the event's owner.
        std::shared_ptr<State> state = m_state;
        const std::size_t count = state->slots.size();
        ++state->dispatchDepth;
        for (std::size_t i = 0; i < count; ++i) {
            // Slots are boxed so a listener that subscribes another one
            // (growing the vector) keeps running on a stable object; removal
            // only marks the slot until the outermost dispatch ends.
            Slot* slot = state->slots[i].get();
            if (!slot->removed)
                slot->listener(args...);
        }
        if (--state->dispatchDepth == 0)
            state->Compact();
    }

    void operator()(Args... args) { Invoke(args...); }

    std::size_t ListenerCount() const
    {
        std::size_t n = 0;
        for (const auto& slot : m_state->slots)
            n += slot->removed ? 0 : 1;
        return n;
    }

    void Clear()
    {
        for (auto& slot : m_state->slots)
            slot->removed = true;
        if (m_state->dispatchDepth == 0)
            m_state->Compact();
    }

private:
    struct Slot {
        std::uint64_t id;
        Listener listener;
        bool removed;
    };

    struct State : Subscription::Source {
        std::vector<std::unique_ptr<Slot>> slots;
        // Boxes of removed listeners, kept for the next ones: popups and
        // screens subscribe each time they are shown.
        std::vector<std::unique_ptr<Slot>> spare;
        std::uint64_t nextId = 0;
        int dispatchDepth = 0;

        void Remove(std::uint64_t id) override
        {
            for (auto& slot : slots)
                if (slot->id == id)
                    slot->removed = true;
            if (dispatchDepth == 0)
                Compact();
        }

        void Compact()
        {
            for (std::unique_ptr<Slot>& slot : slots)
                if (slot->removed) {
                    slot->listener = nullptr; // lets go of what it captured
                    spare.push_back(std::move(slot));
                }
            std::erase_if(slots, [](const std::unique_ptr<Slot>& slot) { return !slot; });
        }
    };

    std::shared_ptr<State> m_state;
};

using EventVoid = Event<>;
using EventInteger = Event<int>;
using EventLongInteger = Event<long long>;
