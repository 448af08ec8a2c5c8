#pragma once

#include "core/bloc.h"

#include <QObject>
#include <QQmlEngine>

#include <functional>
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

    // Takes the machine `make` returns. A failure (say, a machine missing from the registry)
    // must not cross into the QML engine that builds the screen: it is logged, and the
    // screen gets no machine.
    template<typename B>
    B *hold(const std::function<std::shared_ptr<B>()> &make)
    {
        std::shared_ptr<B> bloc;
        try {
            bloc = make();
        } catch (...) {
            onPlatformError(std::current_exception());
            return nullptr;
        }
        // The scope owns the machine; QML must never delete it.
        QQmlEngine::setObjectOwnership(bloc.get(), QQmlEngine::CppOwnership);
        m_bloc = bloc;
        return bloc.get();
    }

private:
    std::shared_ptr<BlocBase> m_bloc;
};
