/*
 * Counts coroutines started through start, logs their failures by label, and emits idle when the
 * count falls back to zero; whenIdle waits on that signal.
 */
#include "data/service/background_tasks.h"

#include <qcoro/qcorosignal.h>

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcBackground, "kestory.data")

BackgroundTasks &BackgroundTasks::instance()
{
    static BackgroundTasks tasks;
    return tasks;
}

void BackgroundTasks::start(QCoro::Task<> task, const char *label)
{
    // The coroutine keeps running after its handle is dropped.
    auto running = run(std::move(task), label);
    Q_UNUSED(running)
}

QCoro::Task<> BackgroundTasks::run(QCoro::Task<> task, const char *label)
{
    BackgroundTasks &self = instance();
    ++self.m_pending;
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        qCWarning(lcBackground) << label << "failed:" << error.what();
    } catch (...) {
        qCWarning(lcBackground) << label << "failed";
    }
    // Both catch clauses swallow the error, so every outcome of the task reaches this decrement.
    if (--self.m_pending == 0)
        Q_EMIT self.idle();
}

QCoro::Task<> BackgroundTasks::whenIdle()
{
    // Loops rather than waiting once, because another task may start between the idle signal and
    // this resumption.
    while (m_pending > 0)
        co_await qCoro(this, &BackgroundTasks::idle);
}
