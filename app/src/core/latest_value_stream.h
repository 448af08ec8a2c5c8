#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <optional>

// A listener's hold on a stream: while it lives, the listener hears; cancel() or destruction
// ends it. Movable, not copyable.
class Subscription
{
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) { }
    Subscription(Subscription &&other) noexcept : m_cancel(std::exchange(other.m_cancel, {})) { }
    Subscription &operator=(Subscription &&other) noexcept
    {
        if (this != &other) {
            cancel();
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription() { cancel(); }

    void cancel()
    {
        if (auto cancel = std::exchange(m_cancel, {}))
            cancel();
    }

private:
    std::function<void()> m_cancel;
};

// A stream that remembers its latest value: every published value reaches every listener,
// in order, and a new listener first hears the latest value published before it came (with
// no value yet, it hears nothing until the first one). Values are delivered on the event
// loop, never inside publish() or listen(), so a listener may publish or cancel freely.
template<typename T>
class LatestValueStream
{
public:
    using Listener = std::function<void(const T &)>;

    LatestValueStream() : m_state(std::make_shared<State>()) { }

    void publish(const T &value)
    {
        m_state->latest = value;
        for (const auto &[id, listener] : m_state->listeners)
            deliver(id, value);
    }

    Subscription listen(Listener listener)
    {
        const int id = m_state->nextId++;
        m_state->listeners.emplace(id, std::move(listener));
        if (m_state->latest)
            deliver(id, *m_state->latest);
        return Subscription([weak = std::weak_ptr<State>(m_state), id] {
            if (const auto state = weak.lock())
                state->listeners.erase(id);
        });
    }

    const std::optional<T> &latest() const { return m_state->latest; }

private:
    struct State
    {
        std::optional<T> latest;
        std::map<int, Listener> listeners;
        int nextId = 1;
        QObject context; // deliveries end with the stream
    };

    void deliver(int id, const T &value)
    {
        QMetaObject::invokeMethod(
            &m_state->context,
            [weak = std::weak_ptr<State>(m_state), id, value] {
                const auto state = weak.lock();
                if (!state)
                    return;
                const auto it = state->listeners.find(id);
                if (it != state->listeners.end())
                    it->second(value);
            },
            Qt::QueuedConnection);
    }

    std::shared_ptr<State> m_state;
};
