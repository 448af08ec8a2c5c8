#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <utility>
#include <variant>

// The end of a coroutine run to completion in a test: its value or the exception it threw.
// (QCoro::waitFor never returns when the task throws, so tests that expect a failure run the
// task through awaitOutcome.)
template<typename T>
struct Outcome
{
    std::optional<T> value;
    std::exception_ptr error;
};

template<typename T>
QCoro::Task<Outcome<T>> captureOutcome(QCoro::Task<T> task)
{
    Outcome<T> outcome;
    try {
        outcome.value.emplace(co_await std::move(task));
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

inline QCoro::Task<Outcome<std::monostate>> captureOutcome(QCoro::Task<void> task)
{
    Outcome<std::monostate> outcome;
    try {
        co_await std::move(task);
        outcome.value.emplace();
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

// Runs the task to completion on a nested event loop.
template<typename T>
Outcome<T> awaitOutcome(QCoro::Task<T> task)
{
    return QCoro::waitFor(captureOutcome(std::move(task)));
}

// For a task without a value: the exception it threw, or null.
inline std::exception_ptr awaitOutcome(QCoro::Task<void> task)
{
    return QCoro::waitFor(captureOutcome(std::move(task))).error;
}
