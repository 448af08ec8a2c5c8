#include "domain/api/auth_interceptors.h"

#include <utility>

AuthInterceptors::AuthInterceptors(LogOut logOut)
    : m_logOut(std::move(logOut))
{
}

// Runs the log-out on its own; nobody awaits it, so its failure can only be logged.
static QCoro::Task<void> runLogOut(AuthInterceptors::LogOut logOut)
{
    try {
        co_await logOut();
    } catch (const std::exception &error) {
        qCWarning(lcApi) << "Log-out after a refused token failed:" << error.what();
    } catch (...) {
        qCWarning(lcApi) << "Log-out after a refused token failed";
    }
}

void AuthInterceptors::onError(std::shared_ptr<HttpClientException> &failure)
{
    if (!dynamic_cast<const UnauthorizedException *>(failure.get()))
        return;
    const QString path = failure->request().path;
    if (path == QLatin1String("/login") || path == QLatin1String("/logout"))
        return;
    if (!m_logOut)
        return;
    qCInfo(lcApi) << "Token refused on" << path << "- logging out";
    // The task keeps running after its handle is dropped.
    auto task = runLogOut(m_logOut);
    Q_UNUSED(task)
}
