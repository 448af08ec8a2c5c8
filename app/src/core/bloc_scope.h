#pragma once

#include "core/bloc.h"

#include <QObject>
#include <QQmlEngine>

#include <memory>

// Holds the state machine of one screen: made when the screen is built, closed when the
// screen goes. A QML element per machine derives from it and exposes the typed machine.
class BlocScope : public QObject
{
    Q_OBJECT

public:
    ~BlocScope() override
    {
        if (m_bloc)
            m_bloc->close();
    }

protected:
    explicit BlocScope(QObject *parent = nullptr) : QObject(parent) { }

    template<typename B>
    B *hold(std::shared_ptr<B> bloc)
    {
        // The scope owns the machine; QML must never delete it.
        QQmlEngine::setObjectOwnership(bloc.get(), QQmlEngine::CppOwnership);
        m_bloc = bloc;
        return bloc.get();
    }

private:
    std::shared_ptr<BlocBase> m_bloc;
};
