/*
 * Sends UI and platform errors to two logging categories at critical level, adding a stack trace
 * when one is given. It also wraps tasks started without waiting, so their exceptions are logged
 * instead of escaping.
 */
#include "core/error_handlers.h"

#include "di/service_locator.h"

#include <stdexcept>
#include <typeinfo>

Q_LOGGING_CATEGORY(lcUi, "kestory.ui")
Q_LOGGING_CATEGORY(lcPlatform, "kestory.platform")

void onError(const QString &details, const QString &stackTrace)
{
    if (stackTrace.isEmpty())
        qCCritical(lcUi).noquote() << details;
    else
        qCCritical(lcUi).noquote() << details << "\n" << stackTrace;
}

QString describeError(std::exception_ptr error)
{
    if (!error)
        return QStringLiteral("unknown error");
    // Rethrowing is the only way to inspect an exception_ptr; a non-standard exception gives
    // "unknown error".
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QStringLiteral("%1: %2").arg(readableTypeName(typeid(e)), QString::fromUtf8(e.what()));
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

bool onPlatformError(std::exception_ptr error, const QString &stackTrace)
{
    if (stackTrace.isEmpty())
        qCCritical(lcPlatform).noquote() << describeError(error);
    else
        qCCritical(lcPlatform).noquote() << describeError(error) << "\n" << stackTrace;
    return true;
}

QCoro::Task<> runGuarded(QCoro::Task<> task, std::shared_ptr<const void> keepAlive)
{
    // Because keepAlive is a coroutine parameter, the object it points to lives until the
    // coroutine frame ends.
    Q_UNUSED(keepAlive);
    try {
        co_await std::move(task);
    } catch (...) {
        onPlatformError(std::current_exception());
    }
}
