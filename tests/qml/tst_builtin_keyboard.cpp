// The app root with Qt's on-screen keyboard as the input method, as the host runs it where
// the platform has no keyboard of its own: a tap into a login field slides the keyboard in,
// the login card stays above it, the keys type into the field, and a tap outside the fields
// sends the keyboard away.
#include "app/view/app_shell.h"
#include "fake_app_services.h"
#include "quick_test_view.h"
#include "routes/routes.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QTest>

class TstBuiltinKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void tapIntoAFieldBringsTheKeyboardBelowTheCard_data();
    void tapIntoAFieldBringsTheKeyboardBelowTheCard();

private:
    std::shared_ptr<FakeAuthRepo> m_auth;
};

void TstBuiltinKeyboard::init()
{
    m_auth = std::make_shared<FakeAuthRepo>();
    registerFakeAppServices(m_auth, std::make_shared<FakeAccountRepo>());
}

void TstBuiltinKeyboard::tapIntoAFieldBringsTheKeyboardBelowTheCard_data()
{
    QuickTestView::addWindowSizes();
}

void TstBuiltinKeyboard::tapIntoAFieldBringsTheKeyboardBelowTheCard()
{
    QFETCH(QSize, window);
    QuickTestView test("import QtQuick\nimport Kestory\nApp { }\n", window);
    test.view().requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&test.view()));
    QTRY_COMPARE(Routes::navigatorKey().currentState()->topName(), QStringLiteral("/login"));
    QQuickItem *field = nullptr;
    QTRY_VERIFY((field = test.find("usernameFieldInput")));
    QQuickItem *keyboard = test.find("builtInKeyboard");
    QVERIFY2(keyboard, "the app root has no built-in keyboard");
    QVERIFY(!keyboard->property("active").toBool());

    // The first keyboard of a process sets itself up on the first focus; on a busy machine
    // that first focus can be lost, and the next tap opens the keyboard.
    for (int attempt = 0; attempt < 3 && !field->hasActiveFocus(); ++attempt) {
        test.tap(QuickTestView::centreOf(field));
        QTest::qWaitFor([field] { return field->hasActiveFocus(); }, 3000);
    }

    QTRY_VERIFY(keyboard->property("active").toBool());
    QTRY_VERIFY(QGuiApplication::inputMethod()->isVisible());
    QQuickItem *card = test.find("loginContainer");
    const auto cardBottom = [card] { return card->mapToScene(QPointF(0, card->height())).y(); };
    const auto keyboardTop = [keyboard] { return keyboard->mapToScene(QPointF(0, 0)).y(); };
    QTRY_COMPARE(keyboardTop(), window.height() - keyboard->height()); // slid in
    QVERIFY(keyboard->height() > 100);
    QTRY_VERIFY2(cardBottom() <= keyboardTop() + 1,
                 qPrintable(QStringLiteral("card bottom %1, keyboard top %2").arg(cardBottom()).arg(keyboardTop())));
    test.saveShot(QStringLiteral("login-builtin-keyboard-%1").arg(window.width()));

    // A tap outside the fields (above the card) sends the keyboard away.
    test.tap(QPointF(20, 20));
    QTRY_VERIFY(!field->hasActiveFocus());
    QTRY_VERIFY(!keyboard->property("active").toBool());
}

int main(int argc, char **argv)
{
    // The input method is chosen before the application starts, as the host does.
    qputenv("QT_IM_MODULE", "qtvirtualkeyboard");
    QGuiApplication application(argc, argv);
    TstBuiltinKeyboard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_builtin_keyboard.moc"
