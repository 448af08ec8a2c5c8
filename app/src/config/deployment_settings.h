#pragma once

#include <QString>

// The Firebase project identifiers of one deployment.
struct FirebaseOptions
{
    QString apiKey;
    QString appId;
    QString messagingSenderId;
    QString projectId;
    QString authDomain;
    QString storageBucket;
    QString measurementId;

    bool operator==(const FirebaseOptions &) const = default;
};

// Values that differ per deployment and can be changed without rebuilding: a "kestory.json"
// beside the executable, then the environment variables KESTORY_BASE_URL, KESTORY_SOCKET_URL
// and KESTORY_STATIC_URL, which win over the file. KESTORY_DATA_DIR moves the data folder.
//
// kestory.json: {"baseUrl": "...", "socketUrl": "...", "staticUrl": "...",
//                "firebase": {"production": {"apiKey": "...", ...}, "development": {...}}}
struct DeploymentSettings
{
    QString baseUrl;
    QString socketUrl;
    QString staticUrl;
    FirebaseOptions firebaseProduction;
    FirebaseOptions firebaseDevelopment;

    // The built-in values, then kestory.json from the given folder, then the environment.
    static DeploymentSettings load(const QString &settingsFolder);
    // load() from the folder of the running executable, read once.
    static const DeploymentSettings &current();

    // The kiosk's data folder: KESTORY_DATA_DIR, else the platform's application-data folder.
    static QString dataDir();
};
