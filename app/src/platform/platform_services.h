#pragma once

#include "config/deployment_settings.h"

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class SecureStore;
class QQuickView;

// Firebase core initialisation.
class FirebaseCore
{
public:
    virtual ~FirebaseCore() = default;
    virtual QCoro::Task<> initializeApp(const FirebaseOptions &options) = 0;
    // The options of the initialised default application, if any.
    virtual std::optional<FirebaseOptions> defaultApp() const = 0;
};

// Keeps the display and the machine awake while the kiosk runs.
class WakeLock
{
public:
    virtual ~WakeLock() = default;
    virtual QCoro::Task<> enable() = 0;
};

// Full-screen mode, orientations and the status-bar style; a platform that has no such
// thing ignores the request.
class SystemChrome
{
public:
    enum class Orientation { LandscapeRight, LandscapeLeft };

    virtual ~SystemChrome() = default;
    virtual QCoro::Task<> setImmersiveStickyMode() = 0;
    virtual QCoro::Task<> setPreferredOrientations(const QList<Orientation> &orientations) = 0;
    virtual QCoro::Task<> setDarkStatusBarStyle() = 0;
};

// The plain key-value preferences store of texts; it survives restarts.
class PreferencesStore
{
public:
    virtual ~PreferencesStore() = default;
    virtual std::optional<QString> getString(const QString &key) const = 0;
    virtual QCoro::Task<bool> setString(const QString &key, const QString &value) = 0;
    virtual QCoro::Task<bool> remove(const QString &key) = 0;
};

// The application's package information.
struct PackageInfo
{
    QString appName;
    QString packageName;
    QString version;
    QString buildNumber;
};

// The window the application draws in: it can hold back the first frame and shows the root.
class AppView
{
public:
    virtual ~AppView() = default;
    virtual void deferFirstFrame() = 0;
    virtual void allowFirstFrame() = 0;
    virtual QQmlEngine *engine() = 0;
    virtual void showRoot(const QUrl &root) = 0;
};

// The platform's services as the host registered them (tests register fakes).
struct PlatformServices
{
    std::shared_ptr<FirebaseCore> firebase;
    std::shared_ptr<WakeLock> wakeLock;
    std::shared_ptr<SystemChrome> systemChrome;
    std::function<QCoro::Task<std::shared_ptr<PreferencesStore>>()> openPreferences;
    std::function<QCoro::Task<PackageInfo>()> packageInfo;
    std::shared_ptr<AppView> view;
    // The encrypted store of the login and the authentication status.
    std::shared_ptr<SecureStore> secureStore;
};

PlatformServices &platformServices();

// The implementations for this machine: Firebase options kept for the remote configuration
// client, the wake lock, the preferences file in the data folder, the package information,
// the secure store (kept apart per data folder) and the given view (null for a program
// without a window).
void registerNativePlugins(std::shared_ptr<AppView> view);

// The view of a Qt Quick window.
std::shared_ptr<AppView> makeQuickAppView(QQuickView *view);
