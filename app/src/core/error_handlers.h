#pragma once

#include <qcoro/qcorotask.h>

#include <QLoggingCategory>
#include <QString>

#include <exception>
#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcUi)
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

// Errors raised while building, laying out or painting the UI (the QML engine's warnings):
// written to the diagnostic log, nothing shown.
void onError(const QString &details, const QString &stackTrace = {});

// Uncaught errors of start-up and of everything started from it, and of state-machine
// handlers: written to the diagnostic log; the error counts as handled.
bool onPlatformError(std::exception_ptr error, const QString &stackTrace = {});

// The text form of an error: its type and message.
QString describeError(std::exception_ptr error);

// Runs a task started without waiting: its failure goes to onPlatformError. The object
// handed as keepAlive lives until the task ends.
QCoro::Task<> runGuarded(QCoro::Task<> task, std::shared_ptr<const void> keepAlive = {});
