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
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe)
        : m_unsubscribe(std::move(unsubscribe))
    {
    }
    Subscription(Subscription&& other) noexcept
        : m_unsubscribe(std::exchange(other.m_unsubscribe, nullptr))
    {
    }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_unsubscribe = std::exchange(other.m_unsubscribe, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset()
    {
        if (auto unsubscribe = std::exchange(m_unsubscribe, nullptr))
            unsubscribe();
    }
    bool IsActive() const { return static_cast<bool>(m_unsubscribe); }

private:
    std::function<void()> m_unsubscribe;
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
        const std::uint64_t id = ++m_state->nextId;
        m_state->slots.push_back(std::make_unique<Slot>(Slot { id, std::move(listener), false }));
        std::weak_ptr<State> weak = m_state;
        return Subscription([weak, id] {
            if (auto state = weak.lock())
                state->Remove(id);
        });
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

    struct State {
        std::vector<std::unique_ptr<Slot>> slots;
        std::uint64_t nextId = 0;
        int dispatchDepth = 0;

        void Remove(std::uint64_t id)
        {
            for (auto& slot : slots)
                if (slot->id == id)
                    slot->removed = true;
            if (dispatchDepth == 0)
                Compact();
        }

        void Compact()
        {
            std::erase_if(slots, [](const std::unique_ptr<Slot>& slot) { return slot->removed; });
        }
    };

    std::shared_ptr<State> m_state;
};

using EventVoid = Event<>;
using EventInteger = Event<int>;
using EventLongInteger = Event<long long>;
