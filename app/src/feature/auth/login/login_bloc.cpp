/*
 * Runs the login form. Construction starts loading the remembered login into the text controllers.
 * login reads the controllers, marks the state busy, and on failure stores the failure's message.
 * The other two events toggle the "Remember password" box and password hiding.
 */
#include "feature/auth/login/login_bloc.h"

#include "domain/api/failure_text.h"

#include <QPointer>

LoginBloc::LoginBloc(std::shared_ptr<AuthRepo> authRepo)
    : Bloc(LoginState()), m_authRepo(std::move(authRepo))
{
    runGuarded(setRememberLogin());
}

QCoro::Task<> LoginBloc::setRememberLogin()
{
    // The QPointer becomes null if the bloc is destroyed during the await. The local shared_ptr
    // keeps the repo alive until the coroutine finishes.
    const QPointer<LoginBloc> alive(this);
    const std::shared_ptr<AuthRepo> repo = m_authRepo;
    const UserLogin user = co_await repo->getUser();
    // The screen may have gone (and its machine with it) while the store answered.
    if (!alive || isClosed())
        co_return;
    m_usernameController.setText(user.username);
    m_passwordController.setText(user.password);
}

QString LoginBloc::usernameError(const QString &username)
{
    return username.isEmpty() ? QStringLiteral("Username is not Empty!") : QString();
}

QString LoginBloc::passwordError(const QString &password)
{
    return password.isEmpty() ? QStringLiteral("Password is not Empty!") : QString();
}

QCoro::Task<> LoginBloc::onEvent(LoginEvent event)
{
    switch (event) {
    case LoginEvent::login:
        co_await _login();
        break;
    case LoginEvent::savePass:
        // The engaged-but-empty error optional clears any earlier message.
        emitState(state().copyWith({.savePassword = !state().savePassword(), .error = std::optional<QString>()}));
        break;
    case LoginEvent::hidePass:
        // Also forces isLoading off.
        emitState(state().copyWith({.isLoading = false, .obscureText = !state().obscureText()}));
        break;
    }
}

QCoro::Task<> LoginBloc::_login()
{
    // Busy is set and the old message is cleared before the fields are read.
    emitState(state().copyWith({.isLoading = true, .error = std::optional<QString>()}));
    const QString username = m_usernameController.text();
    const QString password = m_passwordController.text();
    std::exception_ptr failure;
    try {
        // On success the screen stays busy until the app root replaces it.
        co_await m_authRepo->login(username, password);
    } catch (...) {
        failure = std::current_exception();
    }
    // A failure ends the busy state, ticks the remember box, and shows the failure text. Success
    // emits nothing, so isLoading stays true.
    if (failure)
        emitState(state().copyWith({.isLoading = false, .savePassword = true, .error = failureText(failure)}));
}
