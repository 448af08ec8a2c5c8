#pragma once

#include "core/bloc.h"
#include "domain/repo/auth_repo.h"
#include "feature/auth/login/login_event.h"
#include "feature/auth/login/login_state.h"
#include "ui/utils/text_editing_controller.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

// The login form's state machine: the two text fields, the busy state of the login request,
// the "Remember password" box and the hidden password. A login that succeeds publishes
// nothing here: the authentication service announces it and the app root leaves the screen.
class LoginBloc : public Bloc<LoginState, LoginEvent>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the service registry")
    Q_PROPERTY(LoginState state READ state NOTIFY stateChanged)
    Q_PROPERTY(TextEditingController *usernameController READ usernameController CONSTANT)
    Q_PROPERTY(TextEditingController *passwordController READ passwordController CONSTANT)

public:
    // The longest username and password the form takes.
    enum Limits { UsernameMaxLength = 50, PasswordMaxLength = 30 };
    Q_ENUM(Limits)

    // Starts filling the fields with the remembered login without waiting.
    explicit LoginBloc(std::shared_ptr<AuthRepo> authRepo);

    TextEditingController *usernameController() { return &m_usernameController; }
    TextEditingController *passwordController() { return &m_passwordController; }

    // Puts the remembered username and password into the fields; text typed before it
    // completes is overwritten.
    QCoro::Task<> setRememberLogin();

    Q_INVOKABLE void login() { add(LoginEvent::login); }
    Q_INVOKABLE void save() { add(LoginEvent::savePass); }
    Q_INVOKABLE void toggle() { add(LoginEvent::hidePass); }

    // The fields' messages on submit; an empty text when the field is valid.
    Q_INVOKABLE static QString usernameError(const QString &username);
    Q_INVOKABLE static QString passwordError(const QString &password);

protected:
    QCoro::Task<> onEvent(LoginEvent event) override;

private:
    QCoro::Task<> _login();

    std::shared_ptr<AuthRepo> m_authRepo;
    TextEditingController m_usernameController;
    TextEditingController m_passwordController;
};
