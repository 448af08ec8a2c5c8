// The start-up sequence with fake platform services: the order of its steps, the choice
// of the Firebase option set, and how a failing step stops it.
#include "bootstrap.h"
#include "config/configurations/configurations.h"
#include "di/service_locator.h"
#include "domain/repo/checkin_repo.h"
#include "domain/repo/in_app_update.h"
#include "feature/home/bloc/checkin_bloc.h"
#include "platform/platform_services.h"
#include "platform/secure_store.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

namespace {

// Shared by all the fakes: it records each step's name in call order and throws for the step whose
// name starts with failAt.
struct StartupLog
{
    QStringList steps;
    QString failAt; // the step that throws
    void record(const QString &step)
    {
        steps << step;
        // The isEmpty check is needed because every string starts with an empty string, so without
        // it every step would throw when no failure is wanted.
        if (step.startsWith(failAt) && !failAt.isEmpty())
            throw std::runtime_error(QStringLiteral("%1 failed").arg(step).toStdString());
    }
};

// Logs the project id of the options it is given, which lets the tests see which option set
// start-up chose.
class FakeFirebase : public FirebaseCore
{
public:
    explicit FakeFirebase(StartupLog &log) : m_log(log) { }
    QCoro::Task<> initializeApp(const FirebaseOptions &options) override
    {
        m_log.record(QStringLiteral("firebase ") + options.projectId);
        co_return;
    }
    // Reports that no app exists yet.
    std::optional<FirebaseOptions> defaultApp() const override { return {}; }

private:
    StartupLog &m_log;
};

class FakeWakeLock : public WakeLock
{
public:
    explicit FakeWakeLock(StartupLog &log) : m_log(log) { }
    QCoro::Task<> enable() override
    {
        m_log.record(QStringLiteral("wake lock"));
        co_return;
    }

private:
    StartupLog &m_log;
};

class FakeChrome : public SystemChrome
{
public:
    explicit FakeChrome(StartupLog &log) : m_log(log) { }
    QCoro::Task<> setImmersiveStickyMode() override
    {
        m_log.record(QStringLiteral("immersive"));
        co_return;
    }
    // Logs the agreed text only for exactly landscape right followed by landscape left; any other
    // list, including the same two in the other order, logs "other orientations".
    QCoro::Task<> setPreferredOrientations(const QList<Orientation> &orientations) override
    {
        m_log.record(orientations == QList{Orientation::LandscapeRight, Orientation::LandscapeLeft}
                         ? QStringLiteral("landscape right, left")
                         : QStringLiteral("other orientations"));
        co_return;
    }
    QCoro::Task<> setDarkStatusBarStyle() override
    {
        m_log.record(QStringLiteral("dark status bar"));
        co_return;
    }

private:
    StartupLog &m_log;
};

// Holds no values: getString always returns nothing, and every write or remove reports success.
class FakePreferences : public PreferencesStore
{
public:
    std::optional<QString> getString(const QString &) const override { return {}; }
    QCoro::Task<bool> setString(const QString &, const QString &) override { co_return true; }
    QCoro::Task<bool> remove(const QString &) override { co_return true; }
};

// Reads always return nothing, and writes are dropped.
class FakeSecureStore : public SecureStore
{
public:
    QCoro::Task<std::optional<QString>> read(const QString &) override { co_return std::nullopt; }
    QCoro::Task<> write(const QString &, const QString &) override { co_return; }
    QCoro::Task<> remove(const QString &) override { co_return; }
};

// Owns a real QQmlEngine so that engine() hands start-up and the QML test something usable;
// showRoot logs only the file name, as in "show App.qml".
class FakeView : public AppView
{
public:
    explicit FakeView(StartupLog &log) : m_log(log) { }
    void deferFirstFrame() override { m_log.record(QStringLiteral("defer first frame")); }
    void allowFirstFrame() override { m_log.record(QStringLiteral("allow first frame")); }
    QQmlEngine *engine() override { return &m_engine; }
    void showRoot(const QUrl &root) override { m_log.record(QStringLiteral("show ") + root.fileName()); }

private:
    StartupLog &m_log;
    QQmlEngine m_engine;
};

class FakeUpdate : public InAppUpdate
{
public:
    explicit FakeUpdate(StartupLog &log) : m_log(log) { }
    QCoro::Task<> fetchData() override
    {
        m_log.record(QStringLiteral("update fetch"));
        co_return;
    }

private:
    StartupLog &m_log;
};

// Present only so that a CheckinBloc can be built from the service locator.
class FakeCheckinRepo : public CheckinRepo
{
public:
    QCoro::Task<Customer> checkin(const QString &) override { co_return Customer(); }
};

} // namespace

class TstBootstrap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void stepsRunInOrder();
    void optionSetFollowsTheEnvironment_data();
    void optionSetFollowsTheEnvironment();
    void failingAwaitedStepStopsStartUp_data();
    void failingAwaitedStepStopsStartUp();
    void failingStepStartedWithoutWaitingIsOnlyLogged();
    void uiErrorsReachTheDiagnosticLog();
    void stateMachinesAreNewAtEveryLookup();

private:
    // Blocks until the bootstrap coroutine finishes, so the log is complete when the test checks
    // it.
    void runBootstrap(const QVariantMap &environment)
    {
        QCoro::waitFor(bootstrap(environment));
    }

    // The fakes keep references to this member, so it must outlive them and may be reset by
    // assignment but never replaced.
    StartupLog m_log;
};

// Clears the log and the service locator before each test; m_log = {} assigns in place, so the
// references held by fakes from earlier tests stay valid.
void TstBootstrap::init()
{
    m_log = {};
    getIt().reset();
    getIt().registerSingleton<InAppUpdate>(std::make_shared<FakeUpdate>(m_log));

    PlatformServices &platform = platformServices();
    platform.firebase = std::make_shared<FakeFirebase>(m_log);
    platform.wakeLock = std::make_shared<FakeWakeLock>(m_log);
    platform.systemChrome = std::make_shared<FakeChrome>(m_log);
    platform.view = std::make_shared<FakeView>(m_log);
    platform.secureStore = std::make_shared<FakeSecureStore>();
    // These two services are factories, so their steps are logged when start-up calls them rather
    // than when they are installed.
    platform.openPreferences = [this]() -> QCoro::Task<std::shared_ptr<PreferencesStore>> {
        m_log.record(QStringLiteral("preferences"));
        co_return std::make_shared<FakePreferences>();
    };
    platform.packageInfo = [this]() -> QCoro::Task<PackageInfo> {
        m_log.record(QStringLiteral("package info"));
        // stepsRunInOrder expects the build number of this record to read "7" after lookup through
        // the locator.
        co_return PackageInfo{"Tamsel Checkin", "kestory", "1.0.0", "7"};
    };
}

// The first frame is deferred before Firebase and allowed only after the update fetch; window
// chrome, the wake lock and the root view follow. The serverConfig base URL and the package info
// must also reach Configurations and the locator.
void TstBootstrap::stepsRunInOrder()
{
    runBootstrap({{"environment", "production"},
                  {"appName", "Tamsel Checkin"},
                  {"serverConfig", QVariantMap{{"baseUrl", "https://shop.example"}}}});

    const QStringList expected = {
        "defer first frame",
        "firebase " + DeploymentSettings::current().firebaseProduction.projectId,
        "preferences",
        "package info",
        "update fetch",
        "allow first frame",
        "immersive",
        "landscape right, left",
        "dark status bar",
        "wake lock",
        "show App.qml",
    };
    QCOMPARE(m_log.steps, expected);
    QCOMPARE(Configurations::baseUrl(), QStringLiteral("https://shop.example"));
    QCOMPARE(getIt().get<PackageInfo>()->buildNumber, QStringLiteral("7"));
}

// Only the text "production" picks the production set; "development", a missing key, or a value
// that is not text all fall back to the development set.
void TstBootstrap::optionSetFollowsTheEnvironment_data()
{
    QTest::addColumn<QVariantMap>("environment");
    QTest::addColumn<QString>("project");

    const DeploymentSettings &deployment = DeploymentSettings::current();
    QTest::newRow("production") << QVariantMap{{"environment", "production"}}
                                << deployment.firebaseProduction.projectId;
    QTest::newRow("development") << QVariantMap{{"environment", "development"}}
                                 << deployment.firebaseDevelopment.projectId;
    QTest::newRow("absent") << QVariantMap() << deployment.firebaseDevelopment.projectId;
    QTest::newRow("not a text") << QVariantMap{{"environment", true}} << deployment.firebaseDevelopment.projectId;
}

void TstBootstrap::optionSetFollowsTheEnvironment()
{
    QFETCH(QVariantMap, environment);
    QFETCH(QString, project);
    // The rows could not be told apart if the two sets shared a project id.
    QVERIFY(DeploymentSettings::current().firebaseProduction.projectId
            != DeploymentSettings::current().firebaseDevelopment.projectId);
    runBootstrap(environment);
    // Index 1 because index 0 is always "defer first frame".
    QCOMPARE(m_log.steps.value(1), "firebase " + project);
    QCOMPARE(m_log.steps.last(), QStringLiteral("show App.qml"));
}

void TstBootstrap::failingAwaitedStepStopsStartUp_data()
{
    QTest::addColumn<QString>("failAt");
    QTest::addColumn<int>("stepsRun");

    // Firebase is the second step, preferences the third and package info the fourth; the failing
    // step is recorded before it throws, so it is counted and is the last entry.
    QTest::newRow("Firebase") << "firebase" << 2;
    QTest::newRow("preferences store") << "preferences" << 3;
    QTest::newRow("package information") << "package info" << 4;
}

void TstBootstrap::failingAwaitedStepStopsStartUp()
{
    QFETCH(QString, failAt);
    QFETCH(int, stepsRun);
    m_log.failAt = failAt;
    // The failure is expected as a critical message containing the step name followed by "failed";
    // escaping keeps the step name from acting as a pattern.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QRegularExpression::escape(failAt) + ".*failed"));

    runBootstrap({{"environment", "production"}});

    QCOMPARE(m_log.steps.size(), stepsRun);
    QVERIFY(m_log.steps.last().startsWith(failAt));
    QVERIFY(!m_log.steps.contains("allow first frame"));
    QVERIFY(!m_log.steps.contains("show App.qml"));
}

// The wake lock step throws, yet start-up still reaches the root view; its error only appears as a
// critical message.
void TstBootstrap::failingStepStartedWithoutWaitingIsOnlyLogged()
{
    m_log.failAt = QStringLiteral("wake lock");
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("wake lock failed"));
    runBootstrap({});
    QCOMPARE(m_log.steps.last(), QStringLiteral("show App.qml"));
}

// After start-up, a QML error in the view's engine is expected as a critical message naming the
// file and the error; creation still returns an item because only a binding fails.
void TstBootstrap::uiErrorsReachTheDiagnosticLog()
{
    runBootstrap({});
    QQmlComponent broken(platformServices().view->engine());
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("broken.qml.*ReferenceError: missingThing"));
    broken.setData("import QtQuick\nItem { width: missingThing }", QUrl("file:///broken.qml"));
    std::unique_ptr<QObject> item(broken.create());
    QVERIFY(item);
}

// CheckinBloc is built anew for each lookup, while the preferences store and package info are
// single shared instances; the repo it is built with is registered first.
void TstBootstrap::stateMachinesAreNewAtEveryLookup()
{
    runBootstrap({});
    getIt().registerSingleton<CheckinRepo>(std::make_shared<FakeCheckinRepo>());

    QVERIFY(getIt().get<CheckinBloc>() != getIt().get<CheckinBloc>());
    QCOMPARE(getIt().get<PreferencesStore>(), getIt().get<PreferencesStore>());
    QCOMPARE(getIt().get<PackageInfo>(), getIt().get<PackageInfo>());
}

QTEST_MAIN(TstBootstrap)
#include "tst_bootstrap.moc"
