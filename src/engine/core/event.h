#pragma once
// Multicast events with subscription tokens. A Subscription unsubscribes when it is destroyed,
// so a subscriber that owns its token can never be called after it is gone. Subscribing or
// unsubscribing while the event is being raised is safe: handlers removed during a raise are not
// called, handlers added during a raise are called from the next raise on.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : m_unsubscribe(std::move(unsubscribe)) {}
    Subscription(Subscription&& other) noexcept : m_unsubscribe(std::exchange(other.m_unsubscribe, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_unsubscribe = std::exchange(other.m_unsubscribe, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (m_unsubscribe) std::exchange(m_unsubscribe, nullptr)();
    }
    explicit operator bool() const { return static_cast<bool>(m_unsubscribe); }

private:
    std::function<void()> m_unsubscribe;
};

/// Keeps many subscriptions alive together; handy as a member of a subscriber.
class SubscriptionBag {
public:
    void Add(Subscription subscription) { m_items.push_back(std::move(subscription)); }
    SubscriptionBag& operator+=(Subscription subscription) {
        Add(std::move(subscription));
        return *this;
    }
    void Clear() { m_items.clear(); }
    std::size_t size() const { return m_items.size(); }

private:
    std::vector<Subscription> m_items;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : m_state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// The handler stays subscribed while the returned token lives.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
        m_state->entries.push_back(entry);
        std::weak_ptr<State> weakState = m_state;
        std::weak_ptr<Entry> weakEntry = entry;
        return Subscription([weakState, weakEntry] {
            auto state = weakState.lock();
            auto e = weakEntry.lock();
            if (!state || !e) return;
            e->alive = false;
            std::erase(state->entries, e);
        });
    }

    /// Subscribes for the lifetime of the event itself (for owners that outlive the publisher).
    void SubscribeForever(Handler handler) {
        m_state->entries.push_back(std::make_shared<Entry>(Entry{std::move(handler), true}));
    }

    void Invoke(Args... args) const {
        const auto snapshot = m_state->entries;
        for (const auto& entry : snapshot)
            if (entry->alive) entry->handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    std::size_t subscriberCount() const { return m_state->entries.size(); }
    void Clear() {
        for (auto& e : m_state->entries) e->alive = false;
        m_state->entries.clear();
    }

private:
    struct Entry {
        Handler handler;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
    };
    std::shared_ptr<State> m_state;
};

/// A single replaceable handler, for callbacks where setting a new one replaces the old.
template <class... Args>
class SingleHandler {
public:
    void Set(std::function<void(Args...)> handler) { m_handler = std::move(handler); }
    void Clear() { m_handler = nullptr; }
    explicit operator bool() const { return static_cast<bool>(m_handler); }
    void Invoke(Args... args) const {
        if (m_handler) m_handler(args...);
    }

private:
    std::function<void(Args...)> m_handler;
};

}  // namespace engine
