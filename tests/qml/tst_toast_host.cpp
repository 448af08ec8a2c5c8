// The toast host in an offscreen window: overlapping toasts, their display times, the
// card's width limit and touches passing through to the screen below.
#include "quick_test_view.h"
#include "toast/toast.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

// A 600×160 tap target sits at the bottom centre and counts clicks. ToastHost is declared after
// it, so toasts appear over the area they might block.
const QByteArray screen = R"(
import QtQuick
import Kestory

Item {
    property int taps: 0
    Rectangle {
        objectName: "buttonBelow"
        width: 600; height: 160
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        color: "lightsteelblue"
        MouseArea { anchors.fill: parent; onClicked: taps++ }
    }
    ToastHost { }
}
)";

} // namespace

class TstToastHost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void overlappingToastsLeaveAfterTheirOwnTime();
    void tapUnderAToastReachesTheScreen();
    void longTextWrapsInsideTheCard();
};

void TstToastHost::overlappingToastsLeaveAfterTheirOwnTime()
{
    QuickTestView test(screen);
    QElapsedTimer clock;
    clock.start();
    // The error toast is raised 300 ms after the information toast, so their display times
    // overlap.
    Toast::show(QStringLiteral("Ratio: 1.128"));
    QTest::qWait(300);
    Toast::error(QStringLiteral("Download fail!"));

    QTRY_COMPARE(test.findAll("toast").size(), 2);
    const QList<QQuickItem *> toasts = test.findAll("toast");
    QCOMPARE(toasts.at(0)->property("text").toString(), QStringLiteral("Ratio: 1.128"));
    QCOMPARE(toasts.at(1)->property("text").toString(), QStringLiteral("Download fail!"));
    // Both at the bottom centre, the later one drawn over the first.
    const QRectF first = toasts.at(0)->mapRectToScene(toasts.at(0)->boundingRect());
    const QRectF second = toasts.at(1)->mapRectToScene(toasts.at(1)->boundingRect());
    // The window is 896 px high here, and toasts sit 30 px above its bottom.
    QCOMPARE(first.bottom(), 896.0 - 30);
    QCOMPARE(second.bottom(), 896.0 - 30);
    QVERIFY(qAbs(first.center().x() - 640.0) <= 1);
    const QList<QQuickItem *> stacking = toasts.at(0)->parentItem()->childItems();
    // With equal z, drawing order follows position in the parent's child list. The later toast is
    // listed after the first, so it is drawn on top.
    QCOMPARE(toasts.at(0)->z(), toasts.at(1)->z());
    QVERIFY(stacking.indexOf(toasts.at(1)) > stacking.indexOf(toasts.at(0)));

    // The information toast leaves after about 2 s; the error toast stays for 6 s.
    QTRY_COMPARE_WITH_TIMEOUT(test.findAll("toast").size(), 1, 4000);
    const qint64 firstGone = clock.elapsed();
    // Measured from just before the first `show`, so it must be at least the 2000 ms display time.
    QVERIFY2(firstGone >= 2000, qPrintable(QString::number(firstGone)));
    QCOMPARE(test.findAll("toast").at(0)->property("text").toString(), QStringLiteral("Download fail!"));
    QTRY_COMPARE_WITH_TIMEOUT(test.findAll("toast").size(), 0, 8000);
    const qint64 secondGone = clock.elapsed();
    // The error toast was raised about 300 ms after the clock started and lasts 6000 ms, so it
    // cannot be gone before 6300 ms.
    QVERIFY2(secondGone >= 300 + 6000, qPrintable(QString::number(secondGone)));
}

void TstToastHost::tapUnderAToastReachesTheScreen()
{
    QuickTestView test(screen);
    Toast::error(QStringLiteral("Please checking phone number!"));
    QTRY_COMPARE(test.findAll("toast").size(), 1);
    QQuickItem *toast = test.findAll("toast").at(0);
    // Wait until the toast is fully shown before tapping, so it is drawn over the target area
    // during the tap.
    QTRY_COMPARE(toast->opacity(), 1.0);

    test.tap(QuickTestView::centreOf(toast));

    // The toast lets the tap through to the MouseArea below it.
    QCOMPARE(test.root()->property("taps").toInt(), 1);
}

void TstToastHost::longTextWrapsInsideTheCard()
{
    QuickTestView test(screen);
    // The sentence repeated four times is far wider than one card line.
    const QString longText = QStringLiteral("Please check box agree to the Privacy Policy and Store policy! ").repeated(4);
    Toast::error(longText);
    QTRY_COMPARE(test.findAll("toast").size(), 1);
    QQuickItem *toast = test.findAll("toast").at(0);
    QQuickItem *text = toast->findChild<QQuickItem *>("toastText");

    // The card is capped at 450 px, so the text wraps to more than two lines, stays inside the
    // card and leaves room around it.
    QCOMPARE(toast->width(), 450.0);
    QVERIFY(text->property("lineCount").toInt() > 2);
    QVERIFY(text->mapRectToItem(toast, text->boundingRect()).right() <= 450);
    QVERIFY(toast->height() > text->height());
}

QTEST_MAIN(TstToastHost)
#include "tst_toast_host.moc"
