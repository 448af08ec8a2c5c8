#include "toast/toast.h"

#include <QQmlEngine>

Toast *Toast::instance()
{
    static Toast *toast = new Toast;
    return toast;
}

Toast *Toast::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void Toast::request(Kind kind, const QString &text)
{
    // Queued so that a toast requested while a frame is being built joins after that frame.
    QMetaObject::invokeMethod(this, [this, kind, text] { Q_EMIT requested(kind, text); }, Qt::QueuedConnection);
}
