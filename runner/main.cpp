// kestory: the host program. It creates the window, loads the application library from the
// data folder beside the executable and hands it the window and the command line.
#include <QDir>
#include <QGuiApplication>
#include <QLibrary>
#include <QQuickView>

#include <cstdio>

namespace {

constexpr auto windowTitle = "Tamsel Checkin";
constexpr QRect windowGeometry(10, 10, 1280, 896);

using AppEntry = int (*)(QQuickView *, int, char **);

int fail(const QString &message)
{
    std::fprintf(stderr, "kestory: %s\n", qPrintable(message));
    return 1;
}

// Touch text entry needs an on-screen keyboard. Windows brings its own; elsewhere the kiosk
// uses Qt's, unless an input method is chosen already.
void chooseOnScreenKeyboard()
{
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_IM_MODULE"))
        qputenv("QT_IM_MODULE", "qtvirtualkeyboard");
#endif
}

} // namespace

int main(int argc, char **argv)
{
    chooseOnScreenKeyboard();
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("kestory"));
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(windowTitle));
    QGuiApplication::setOrganizationName(QStringLiteral("Tamsel"));

    const QString libraryPath = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/app"));
    QLibrary library(libraryPath);
    if (!library.load())
        return fail(QStringLiteral("cannot load the application library %1: %2").arg(libraryPath, library.errorString()));
    const auto entry = reinterpret_cast<AppEntry>(library.resolve("kestory_app_main"));
    if (!entry)
        return fail(QStringLiteral("the application library %1 has no entry kestory_app_main").arg(libraryPath));

    QQuickView view;
    view.setTitle(QString::fromLatin1(windowTitle));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setGeometry(windowGeometry);
    view.create();
    if (!view.handle())
        return fail(QStringLiteral("cannot create the window"));

    entry(&view, argc, argv);
    view.show();
    return application.exec();
}
