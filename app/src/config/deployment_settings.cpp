/*
 * Builds per-deployment settings in three layers: built-in values, then an optional kestory.json,
 * then environment variables for the three addresses. Each layer overwrites only the fields it
 * provides, so a partial file or an unset variable keeps the earlier value. File and type problems
 * are logged under kestory.config and never stop loading. current() caches one load from the
 * executable's folder, and dataDir() finds and creates the data folder.
 */
#include "config/deployment_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcDeployment, "kestory.config")

namespace {

DeploymentSettings builtIn()
{
    DeploymentSettings settings;
    settings.baseUrl = QStringLiteral("https://api.tamsel.app");
    settings.socketUrl = QStringLiteral("https://socket.tamsel.app");
    settings.staticUrl = QStringLiteral("https://static.tamsel.app/");
    settings.firebaseProduction = {QStringLiteral("tamsel-checkin-production-key"),
                                   QStringLiteral("1:100000000001:windows:0000000000000001"),
                                   QStringLiteral("100000000001"),
                                   QStringLiteral("tamsel-checkin"),
                                   QStringLiteral("tamsel-checkin.firebaseapp.com"),
                                   QStringLiteral("tamsel-checkin.appspot.com"),
                                   QStringLiteral("G-TAMSEL0001")};
    // The development set has an empty measurement id, which the file's development object can
    // fill.
    settings.firebaseDevelopment = {QStringLiteral("tamsel-checkin-development-key"),
                                    QStringLiteral("1:100000000002:windows:0000000000000002"),
                                    QStringLiteral("100000000002"),
                                    QStringLiteral("tamsel-checkin-dev"),
                                    QStringLiteral("tamsel-checkin-dev.firebaseapp.com"),
                                    QStringLiteral("tamsel-checkin-dev.appspot.com"),
                                    QString()};
    return settings;
}

void readText(const QJsonObject &object, const char *key, QString &target)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // Only a JSON string replaces the target. A missing key leaves it silently, and any other
    // kind, null included, leaves it with a warning.
    if (value.isString())
        target = value.toString();
    else if (!value.isUndefined())
        qCWarning(lcDeployment) << "kestory.json:" << key << "is not a text; ignored";
}

void readFirebase(const QJsonObject &object, FirebaseOptions &options)
{
    readText(object, "apiKey", options.apiKey);
    readText(object, "appId", options.appId);
    readText(object, "messagingSenderId", options.messagingSenderId);
    readText(object, "projectId", options.projectId);
    readText(object, "authDomain", options.authDomain);
    readText(object, "storageBucket", options.storageBucket);
    readText(object, "measurementId", options.measurementId);
}

void readFile(const QString &path, DeploymentSettings &settings)
{
    QFile file(path);
    // A missing file is the normal case: the built-in values stand and no warning is logged.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcDeployment) << "cannot read" << path << file.errorString();
        return;
    }
    QJsonParseError error;
    // At most 1 << 20 = 1,048,576 bytes are read from the file.
    const QJsonDocument document = QJsonDocument::fromJson(file.read(1 << 20), &error);
    if (!document.isObject()) {
        qCWarning(lcDeployment) << path << "is not a JSON object; built-in settings are used:" << error.errorString();
        return;
    }
    const QJsonObject root = document.object();
    readText(root, "baseUrl", settings.baseUrl);
    readText(root, "socketUrl", settings.socketUrl);
    readText(root, "staticUrl", settings.staticUrl);
    // toObject gives an empty object when a key is missing or is not an object, and readFirebase
    // then changes nothing.
    const QJsonObject firebase = root.value(QLatin1String("firebase")).toObject();
    readFirebase(firebase.value(QLatin1String("production")).toObject(), settings.firebaseProduction);
    readFirebase(firebase.value(QLatin1String("development")).toObject(), settings.firebaseDevelopment);
}

void readEnvironment(const char *name, QString &target)
{
    // A variable that is set but empty still replaces the value, with empty text.
    if (qEnvironmentVariableIsSet(name))
        target = qEnvironmentVariable(name);
}

} // namespace

DeploymentSettings DeploymentSettings::load(const QString &settingsFolder)
{
    DeploymentSettings settings = builtIn();
    readFile(QDir(settingsFolder).filePath(QStringLiteral("kestory.json")), settings);
    readEnvironment("KESTORY_BASE_URL", settings.baseUrl);
    readEnvironment("KESTORY_SOCKET_URL", settings.socketUrl);
    readEnvironment("KESTORY_STATIC_URL", settings.staticUrl);
    return settings;
}

const DeploymentSettings &DeploymentSettings::current()
{
    // A function-local static is initialised once, on the first call, even with concurrent
    // callers, and is never re-read, so later changes to the file or environment need a restart.
    static const DeploymentSettings settings = load(QCoreApplication::applicationDirPath());
    return settings;
}

QString DeploymentSettings::dataDir()
{
    const QString folder = qEnvironmentVariableIsSet("KESTORY_DATA_DIR")
                               ? qEnvironmentVariable("KESTORY_DATA_DIR")
                               : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // mkpath also creates missing parent folders, and an existing folder is left as it is.
    QDir().mkpath(folder);
    return folder;
}
