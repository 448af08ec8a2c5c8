#pragma once

#include "app/bloc/app_bloc.h"
#include "feature/auth/bloc/auth_bloc.h"
#include "routes/navigator.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

// The application shell: its theme (from the app-wide settings), the one navigator of the run (reachable through
// Routes::navigatorKey(), observed by the navigation history, starting on "/splash") and the
// one authentication state, which it follows: a login leads to the base route alone, a
// log-out to "/login" alone.
class AppShell : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Navigator *navigator READ navigator CONSTANT)
    Q_PROPERTY(AuthBloc *auth READ auth CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)

public:
    explicit AppShell(QObject *parent = nullptr);
    ~AppShell() override;

    Navigator *navigator() const { return m_navigator; }
    AuthBloc *auth() const { return m_auth.get(); }
    QString title() const;

    // The base route of an account: the intro screen when the shop uses it, else home.
    static QString baseRoute(const AccountModel &account);

private:
    void followAuthentication();

    AppBloc m_appBloc;
    Navigator *m_navigator;
    std::shared_ptr<AuthBloc> m_auth;
};
