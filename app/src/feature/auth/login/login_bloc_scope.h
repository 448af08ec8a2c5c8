#pragma once

#include "core/bloc_scope.h"
#include "di/service_locator.h"
#include "feature/auth/login/login_bloc.h"

#include <QtQml/qqmlregistration.h>

// The login screen's LoginBloc, a new one from the registry for every screen:
//     LoginBlocScope { id: scope }   …   bloc: scope.bloc
class LoginBlocScope : public BlocScope
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoginBloc *bloc READ bloc CONSTANT)

public:
    explicit LoginBlocScope(QObject *parent = nullptr)
        : BlocScope(parent), m_loginBloc(hold<LoginBloc>([] { return getIt().get<LoginBloc>(); }))
    {
    }

    LoginBloc *bloc() const { return m_loginBloc; }

private:
    LoginBloc *m_loginBloc;
};
