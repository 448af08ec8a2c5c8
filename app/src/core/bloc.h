#pragma once

#include "core/error_handlers.h"

#include <qcoro/qcorotask.h>

#include <QObject>

#include <deque>
#include <memory>

// The conventions every state machine shares: an immutable current state; add() queues an
// event on the event loop; handlers may be coroutines and run concurrently, except the
// events a machine marks as sequential, which run one at a time in arrival order;
// publishing a state equal to the current one does nothing; after close() nothing more is
// published and new events are ignored.
//
// A machine is owned through std::shared_ptr: a running handler keeps it alive, so an answer
// that arrives after close() finds the machine closed and is dropped.
class BlocBase : public QObject, public std::enable_shared_from_this<BlocBase>
{
    Q_OBJECT
    Q_PROPERTY(bool closed READ isClosed NOTIFY closedChanged)

public:
    bool isClosed() const { return m_closed; }
    // Ends the machine: nothing more is published, new events are ignored.
    Q_INVOKABLE virtual void close();

Q_SIGNALS:
    void stateChanged();
    void closedChanged();

protected:
    explicit BlocBase(QObject *parent = nullptr) : QObject(parent) { }

    // Keeps the machine alive while a handler runs (when it is owned by a shared_ptr).
    std::shared_ptr<BlocBase> keepAlive() { return weak_from_this().lock(); }

private:
    bool m_closed = false;
};

template<typename State, typename Event>
class Bloc : public BlocBase
{
public:
    const State &state() const { return m_state; }

    void add(Event event)
    {
        if (isClosed())
            return;
        QMetaObject::invokeMethod(
            this, [this, self = keepAlive(), event = std::move(event)]() mutable { dispatch(std::move(event)); },
            Qt::QueuedConnection);
    }

protected:
    explicit Bloc(State initial) : m_state(std::move(initial)) { }

    virtual QCoro::Task<> onEvent(Event event) = 0;
    virtual bool isSequential(const Event &) const { return false; }

    void emitState(State next)
    {
        if (isClosed() || next == m_state)
            return;
        m_state = std::move(next);
        Q_EMIT stateChanged();
    }

private:
    void dispatch(Event event)
    {
        if (isClosed())
            return;
        if (!isSequential(event)) {
            runHandler(keepAlive(), std::move(event));
            return;
        }
        m_sequential.push_back(std::move(event));
        if (!m_draining)
            drainSequential(keepAlive());
    }

    QCoro::Task<> runHandler(std::shared_ptr<BlocBase> self, Event event)
    {
        Q_UNUSED(self);
        try {
            co_await onEvent(std::move(event));
        } catch (...) {
            onPlatformError(std::current_exception());
        }
    }

    QCoro::Task<> drainSequential(std::shared_ptr<BlocBase> self)
    {
        m_draining = true;
        while (!m_sequential.empty() && !isClosed()) {
            Event next = std::move(m_sequential.front());
            m_sequential.pop_front();
            co_await runHandler(self, std::move(next));
        }
        m_sequential.clear();
        m_draining = false;
    }

    State m_state;
    std::deque<Event> m_sequential;
    bool m_draining = false;
};
