#pragma once

#include <QLoggingCategory>
#include <QString>

#include <exception>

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
