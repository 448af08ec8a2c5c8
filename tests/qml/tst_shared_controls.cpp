// The shared controls in an offscreen window, driven by taps: the buttons, the loading
// button, the press-to-shrink wrapper, the check box, its row, the radio and the popup menu.
#include "quick_test_view.h"
#include "ui/theme/theme.h"
#include "ui/widgets/popups.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

namespace {

// Scene for the button tests. The three CustomButtons sit in one row and the SubmitButton sits
// below them. Each pressedAction adds one to `presses`, so a single counter shows which taps got
// through. `idleButton` has no pressedAction. `loading` starts true, so the SubmitButton begins in
// its loading state until a test clears it.
const QByteArray buttons = R"(
import QtQuick
import Kestory

Item {
    property int presses: 0
    property bool loading: true

    CustomButton {
        objectName: "gradientButton"
        x: 40; y: 40
        text: "CHECK IN"; size: Qt.size(200, 56); radius: 28
        pressedAction: () => presses++
    }
    CustomButton {
        objectName: "inkButton"
        x: 300; y: 40
        text: "Ink"; size: Qt.size(200, 56); color: Theme.inkColor
        pressedAction: () => presses++
    }
    CustomButton {
        objectName: "idleButton"
        x: 560; y: 40
        text: "Nothing"; size: Qt.size(200, 56)
    }
    SubmitButton {
        objectName: "submit"
        x: 40; y: 140
        text: "LOGIN"; size: Qt.size(240, 56)
        isLoading: loading
        pressedAction: () => presses++
    }
}
)";

// Scene for the toggle tests. Each control's value is bound to a root property, and its
// changedAction writes the new value back. A tap therefore only shows up on the control if
// changedAction ran. `idleCheckbox` has no changedAction. `rememberCalls` counts calls from the
// leading tile. `reported` keeps every value a radio passed on, so a repeated report would add an
// extra entry.
const QByteArray toggles = R"(
import QtQuick
import Kestory

Item {
    property bool ticked: false
    property bool remember: false
    property int rememberCalls: 0
    property string channel: "sms"
    property var reported: []

    CustomCheckbox {
        objectName: "checkbox"
        x: 40; y: 40
        value: ticked
        changedAction: (v) => ticked = v
    }
    CustomCheckbox {
        objectName: "idleCheckbox"
        x: 100; y: 40
        value: false
    }
    CustomCheckboxListTile {
        objectName: "tile"
        x: 40; y: 120; width: 300
        title: "Remember password"
        controlSide: CustomCheckboxListTile.Leading
        value: remember
        changedAction: (v) => { rememberCalls++; remember = v }
    }
    CustomCheckboxListTile {
        objectName: "trailingTile"
        x: 40; y: 200; width: 300
        title: "Trailing"
        value: false
        changedAction: (v) => {}
    }
    Row {
        x: 40; y: 280
        CustomRadio { objectName: "radioSms"; value: "sms"; groupValue: channel
                      changedAction: (v) => { reported.push(v); channel = v } }
        CustomRadio { objectName: "radioEmail"; value: "email"; groupValue: channel
                      changedAction: (v) => { reported.push(v); channel = v } }
    }
}
)";

// Scene for the wrapper and popup tests. The shrinker wraps an 80×80 button that pushes "7" into
// `taps`. The two PopupButtons share the `menuContent` component: one sits at the left, and the
// other is placed flush with the right edge by `x: parent.width - width`. Each menu item pushes
// its own word into `taps`.
const QByteArray popupScreen = R"(
import QtQuick
import QtQuick.Layouts
import Kestory

Item {
    property var taps: []

    ScaleTransitionButton {
        objectName: "shrinker"
        x: 40; y: 40
        CustomButton { objectName: "shrunkButton"; text: "7"; size: Qt.size(80, 80); pressedAction: () => taps.push("7") }
    }
    PopupButton {
        objectName: "leftMenu"
        x: 40; y: 200
        menu: menuContent
    }
    PopupButton {
        objectName: "rightMenu"
        x: parent.width - width; y: 100
        menu: menuContent
    }
    Component {
        id: menuContent
        ColumnLayout {
            spacing: 0
            PopupItemButton { objectName: "aboutItem"; Layout.fillWidth: true; glyph: "\uF2FD"; text: "About"
                              tapAction: () => taps.push("about") }
            PopupItemButton { objectName: "logoutItem"; Layout.fillWidth: true; glyph: "\uF343"
                              text: "Log out of this kiosk now"; tapAction: () => taps.push("logout") }
        }
    }
}
)";

// Returns the content item only when exactly one popup is open, and null otherwise.
// `QTRY_VERIFY(openPopupContent())` therefore waits for a single menu, and a second open popup
// makes it fail.
QQuickItem *openPopupContent()
{
    const QList<QObject *> open = Popups::instance()->openPopups();
    return open.size() == 1 ? open.first()->property("contentItem").value<QQuickItem *>() : nullptr;
}

// Scene geometry of the first open popup, built from its x, y, width and height properties.
// Callers first wait for `openPopupContent()` to succeed, so a popup is there.
QRectF popupRect()
{
    QObject *popup = Popups::instance()->openPopups().value(0);
    return QRectF(popup->property("x").toReal(), popup->property("y").toReal(), popup->property("width").toReal(),
                  popup->property("height").toReal());
}

// `findChild` searches QObject children recursively by objectName. A null root gives null instead
// of a lookup.
QQuickItem *findIn(QQuickItem *root, const QString &name)
{
    return root ? root->findChild<QQuickItem *>(name) : nullptr;
}

// Items below the root by their visual parents (delegates of a Repeater are not QObject
// children of the item they are shown in).
QList<QQuickItem *> itemsBelow(QQuickItem *root, const QString &name)
{
    // Depth-first, in `childItems()` order: each match is added before any matches found below it.
    QList<QQuickItem *> found;
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name)
            found.append(child);
        // Recurse into every child, not only into matches, so named items nested at any depth are
        // found.
        found += itemsBelow(child, name);
    }
    return found;
}

} // namespace

// Each test slot builds a fresh QuickTestView from one of the scenes above, so root counters such
// as `presses` and `taps` start at their declared values. Popups and Theme are single shared
// instances that outlive any one view.
class TstSharedControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonWithoutColourShowsTheGradientAndAPrimaryGlow();
    void buttonRunsItsActionAndWithoutOneIsDisabled();
    void submitButtonIgnoresTapsWhileLoadingAndFadesBack();
    void checkboxTogglesOnTap();
    void listTileTogglesFromTitleAndBox_data();
    void listTileTogglesFromTitleAndBox();
    void radioReportsOnlyANewSelection();
    void scaleButtonShrinksWhilePressedAndPassesTheTap();
    void popupOpensUnderItsButtonOnTheNearerSide();
    void popupItemRunsItsActionAndCloses();
    void waitingForAPopupEndsWhenItCloses();
    void controlsFollowAThemeChange();
};

void TstSharedControls::buttonWithoutColourShowsTheGradientAndAPrimaryGlow()
{
    QuickTestView test(buttons);
    QQuickItem *plain = test.find("gradientButton");
    QQuickItem *ink = test.find("inkButton");

    // CustomButton with no `color` set: the gradient is shown, the plain fill is hidden, and the
    // glow takes the colour checked below.
    QVERIFY(findIn(plain, "buttonGradient")->isVisible());
    QVERIFY(!findIn(plain, "buttonFill")->isVisible());
    const QColor glow = findIn(plain, "buttonGlow")->property("color").value<QColor>();
    QCOMPARE(glow.rgb(), QColor::fromRgba(0xFFE0346D).rgb());
    // Alpha is compared in hundredths so a rounding difference in `alphaF` cannot fail the check
    // (0.30 × 100 rounds to 30).
    QCOMPARE(qRound(glow.alphaF() * 100), 30);

    QVERIFY(!findIn(ink, "buttonGradient")->isVisible());
    // Setting `color` swaps the visuals: the fill shows, the gradient hides, and the glow takes
    // the fill's own rgb.
    QVERIFY(findIn(ink, "buttonFill")->isVisible());
    QCOMPARE(findIn(ink, "buttonGlow")->property("color").value<QColor>().rgb(), QColor::fromRgba(0xFF191A23).rgb());

    // The picture agrees: pink at the plain button's centre, ink at the other's.
    const QImage shot = test.view().grabWindow();
    // The point 40 px right of centre stays inside the 200 px wide button, which reaches 100 px on
    // either side of its centre.
    QCOMPARE(shot.pixelColor(QuickTestView::centreOf(plain).toPoint() + QPoint(40, 0)).rgb(), 0xFFE0346Du);
    QCOMPARE(shot.pixelColor(QuickTestView::centreOf(ink).toPoint() + QPoint(40, 0)).rgb(), 0xFF191A23u);
    QCOMPARE(plain->height(), 56.0);
}

void TstSharedControls::buttonRunsItsActionAndWithoutOneIsDisabled()
{
    QuickTestView test(buttons);
    // One tap on each button with an action, so `presses` must reach exactly 2.
    test.tap(QuickTestView::centreOf(test.find("gradientButton")));
    test.tap(QuickTestView::centreOf(test.find("inkButton")));
    QCOMPARE(test.root()->property("presses").toInt(), 2);

    QQuickItem *idle = test.find("idleButton");
    // A CustomButton without a pressedAction is disabled. The tap that follows must leave the
    // count at 2.
    QVERIFY(!idle->isEnabled());
    test.tap(QuickTestView::centreOf(idle));
    QCOMPARE(test.root()->property("presses").toInt(), 2);
}

void TstSharedControls::submitButtonIgnoresTapsWhileLoadingAndFadesBack()
{
    QuickTestView test(buttons);
    QQuickItem *submit = test.find("submit");
    // `submitDots` is the loading indicator and `buttonChild` holds the normal label. The two
    // trade opacity as `isLoading` changes.
    QQuickItem *dots = findIn(submit, "submitDots");
    QQuickItem *child = findIn(submit, "buttonChild");

    QVERIFY(dots->isVisible());
    QCOMPARE(dots->opacity(), 1.0);
    QCOMPARE(child->opacity(), 0.0);
    // The dots are 8 px shorter than the 56 px button (48 px) and twice as wide as they are tall
    // (96 px).
    QCOMPARE(dots->height(), 56.0 - 8);
    QCOMPARE(dots->width(), 2 * dots->height());
    // The dots move.
    const QList<QQuickItem *> dot = itemsBelow(submit, "bouncingDot");
    QCOMPARE(dot.size(), 3);
    // The first dot's width is read once and then polled until it differs, which shows the
    // animation is running and not a still frame.
    const qreal firstSize = dot.at(0)->width();
    QTRY_VERIFY(dot.at(0)->width() != firstSize);

    test.tap(QuickTestView::centreOf(submit));
    // Both taps land inside the 240×56 button: the centre is at scene (160, 168), so the offset
    // point (260, 188) is still inside. Neither tap may run the action while loading.
    test.tap(QuickTestView::centreOf(submit) + QPointF(100, 20));
    QCOMPARE(test.root()->property("presses").toInt(), 0);

    test.root()->setProperty("loading", false);
    // This is read right after `loading` is cleared, before any event processing. A value below 1
    // shows the label is animating in and not set at once.
    QVERIFY(child->opacity() < 1.0); // a cross-fade, not a switch
    QTRY_COMPARE_WITH_TIMEOUT(child->opacity(), 1.0, 1000);
    // The dots are hidden only once the fade back has finished, so the check polls.
    QTRY_VERIFY(!dots->isVisible());
    test.tap(QuickTestView::centreOf(submit));
    // Once loading has ended, the same tap runs the action.
    QCOMPARE(test.root()->property("presses").toInt(), 1);
}

void TstSharedControls::checkboxTogglesOnTap()
{
    QuickTestView test(toggles);
    QQuickItem *checkbox = test.find("checkbox");
    QQuickItem *mark = findIn(checkbox, "checkboxMark");
    // The control is 40 px wide, while the drawn box inside it is 20 px, giving room around the
    // box for the tap.
    QCOMPARE(checkbox->width(), 40.0);
    QCOMPARE(findIn(checkbox, "checkboxBox")->width(), 20.0);
    QVERIFY(!mark->isVisible());

    // The tap only asks for a change. `ticked` becomes true because changedAction writes it, and
    // the binding carries it back into `value`.
    test.tap(QuickTestView::centreOf(checkbox));
    QCOMPARE(test.root()->property("ticked").toBool(), true);
    QTRY_VERIFY(mark->isVisible());
    // `progress` animates toward 1 once the box is ticked, so the checks poll.
    QTRY_COMPARE(checkbox->property("progress").toReal(), 1.0);
    // The box is filled with the brand pink and carries a white mark.
    const QImage shot = test.view().grabWindow();
    const QPoint boxTopLeft = findIn(checkbox, "checkboxBox")->mapToScene(QPointF(0, 0)).toPoint();
    // (4, 16) is inside the 20 px box, away from the mark, so it shows the fill colour.
    QCOMPARE(shot.pixelColor(boxTopLeft + QPoint(4, 16)).rgb(), 0xFFE0346Du);
    // (8, 13) is expected to fall on the mark, so a lightness above 200 means a near-white pixel
    // there.
    QVERIFY(shot.pixelColor(boxTopLeft + QPoint(8, 13)).lightness() > 200);

    test.tap(QuickTestView::centreOf(checkbox));
    QCOMPARE(test.root()->property("ticked").toBool(), false);
    QTRY_VERIFY(!mark->isVisible());

    QQuickItem *idle = test.find("idleCheckbox");
    test.tap(QuickTestView::centreOf(idle));
    // Without a changedAction the checkbox is disabled, and a tap leaves its value false.
    QCOMPARE(idle->property("value").toBool(), false);
    QVERIFY(!idle->isEnabled());
}

void TstSharedControls::listTileTogglesFromTitleAndBox_data()
{
    QTest::addColumn<QString>("target");
    // Three tap targets: the title text, the box, and a point at the far end of the row.
    QTest::newRow("title") << QStringLiteral("tileTitle");
    QTest::newRow("box") << QStringLiteral("tileCheckbox");
    QTest::newRow("far end of the row") << QStringLiteral("end");
}

void TstSharedControls::listTileTogglesFromTitleAndBox()
{
    QFETCH(QString, target);
    QuickTestView test(toggles);
    QQuickItem *tile = test.find("tile");
    // For "end", the point is 4 px in from the tile's right edge at half its height. The other
    // rows use the centre of the named child.
    const QPointF point = target == "end" ? tile->mapToScene(QPointF(tile->width() - 4, tile->height() / 2))
                                          : QuickTestView::centreOf(findIn(tile, target));

    test.tap(point);
    QCOMPARE(test.root()->property("remember").toBool(), true);
    // A second tap on the same spot must untick the box. `rememberCalls` of 2 shows exactly one
    // call per tap.
    test.tap(point);
    QCOMPARE(test.root()->property("remember").toBool(), false);
    QCOMPARE(test.root()->property("rememberCalls").toInt(), 2);
}

void TstSharedControls::radioReportsOnlyANewSelection()
{
    QuickTestView test(toggles);
    QQuickItem *sms = test.find("radioSms");
    QQuickItem *email = test.find("radioEmail");
    // The radio is 48 px wide. The selected radio's dot animates up to 14 px, hence the polling
    // compare.
    QCOMPARE(sms->width(), 48.0);
    QTRY_COMPARE(findIn(sms, "radioDot")->width(), 14.0);
    QVERIFY(!findIn(email, "radioDot")->isVisible());

    // Tapping the radio that is already selected must report nothing. Only the tap on email adds
    // to `reported`, so the list holds just "email".
    test.tap(QuickTestView::centreOf(sms));
    test.tap(QuickTestView::centreOf(email));

    QCOMPARE(test.root()->property("reported").toStringList(), QStringList{QStringLiteral("email")});
    QCOMPARE(test.root()->property("channel").toString(), QStringLiteral("email"));
    // The dot moves to email and disappears from sms, both animated.
    QTRY_COMPARE(findIn(email, "radioDot")->width(), 14.0);
    QTRY_VERIFY(!findIn(sms, "radioDot")->isVisible());
}

void TstSharedControls::scaleButtonShrinksWhilePressedAndPassesTheTap()
{
    QuickTestView test(popupScreen);
    QQuickItem *shrinker = test.find("shrinker");
    // The wrapper grows in from scale 0 when created, so the test waits for 1.0 before pressing.
    QTRY_COMPARE(shrinker->scale(), 1.0); // grown in from nothing

    const QPoint centre = QuickTestView::centreOf(shrinker).toPoint();
    // Press and release are sent separately so the scale can be checked while the press is held.
    QTest::mousePress(&test.view(), Qt::LeftButton, {}, centre);
    QTRY_COMPARE(shrinker->scale(), 0.9);
    QTest::mouseRelease(&test.view(), Qt::LeftButton, {}, centre);
    QTRY_COMPARE(shrinker->scale(), 1.0);

    // The tap passes through the wrapper to the inner button, whose action pushes "7".
    QCOMPARE(test.root()->property("taps").toStringList(), QStringList{QStringLiteral("7")});
}

void TstSharedControls::popupOpensUnderItsButtonOnTheNearerSide()
{
    QuickTestView test(popupScreen);
    QQuickItem *left = test.find("leftMenu");
    QQuickItem *right = test.find("rightMenu");

    test.tap(QuickTestView::centreOf(left));
    QTRY_VERIFY(openPopupContent());
    const QRectF leftButton = left->mapRectToScene(left->boundingRect());
    QRectF menu = popupRect();
    // The menu opens directly under the button, aligned to its left edge, with its width kept
    // between 100 and 150 px.
    QCOMPARE(menu.topLeft(), QPointF(leftButton.left(), leftButton.bottom()));
    QVERIFY(menu.width() <= 150);
    QVERIFY(menu.width() > 100);
    // Close the first menu and wait until none is open, so the next `openPopupContent()` sees
    // exactly one popup.
    Popups::instance()->closeAll();
    QTRY_VERIFY(Popups::instance()->openPopups().isEmpty());

    // A button flush with the right edge: the menu ends 8 px from the edge, under the button.
    test.tap(QuickTestView::centreOf(right));
    QTRY_VERIFY(openPopupContent());
    const QRectF rightButton = right->mapRectToScene(right->boundingRect());
    menu = popupRect();
    // The window is 1280 px wide here, so a menu for a button flush with the right edge ends 8 px
    // from that edge and still opens below the button.
    QCOMPARE(menu.right(), 1280.0 - 8);
    QCOMPARE(menu.top(), rightButton.bottom());
    // Tapping the button again while it is open does not open a second menu.
    QCOMPARE(Popups::instance()->openPopups().size(), 1);
}

void TstSharedControls::popupItemRunsItsActionAndCloses()
{
    QuickTestView test(popupScreen);
    test.tap(QuickTestView::centreOf(test.find("leftMenu")));
    QTRY_VERIFY(openPopupContent());
    QQuickItem *item = findIn(openPopupContent(), "logoutItem");
    QVERIFY(item);
    // The long label is cut at the menu's width.
    QVERIFY(item->width() <= 150);
    // Wait for the popup's fade-in to finish, so the tap lands on a fully shown menu.
    QTRY_COMPARE(Popups::instance()->openPopups().first()->property("opacity").toReal(), 1.0);

    test.tap(QuickTestView::centreOf(item));

    QCOMPARE(test.root()->property("taps").toStringList(), QStringList{QStringLiteral("logout")});
    // Running the item's action also closes the menu, and the PopupButton's `popup` property is
    // cleared afterwards.
    QTRY_VERIFY(Popups::instance()->openPopups().isEmpty());
    QVERIFY(test.find("leftMenu")->property("popup").isNull());
}

void TstSharedControls::waitingForAPopupEndsWhenItCloses()
{
    QuickTestView test(popupScreen);
    QQmlComponent content(test.view().engine());
    // Inline 120×60 content given directly to `showPopupAndWait`, without any PopupButton menu.
    content.setData("import QtQuick\nRectangle { implicitWidth: 120; implicitHeight: 60 }", QUrl());

    bool finished = false;
    // The coroutine captures `finished` and `test` by reference. It sets the flag only after
    // `showPopupAndWait` resumes.
    auto wait = [&]() -> QCoro::Task<> {
        co_await Popups::instance()->showPopupAndWait(test.find("leftMenu"), &content);
        finished = true;
    };
    // The task is held in `task` for the rest of the test while the event loop runs it.
    QCoro::Task<> task = wait();
    QTRY_COMPARE(Popups::instance()->openPopups().size(), 1);
    // 50 ms with the popup still open must not end the wait.
    QTest::qWait(50);
    QVERIFY(!finished);

    // A tap outside the menu closes it.
    test.tap(QPointF(1000, 800));
    QTRY_VERIFY(Popups::instance()->openPopups().isEmpty());
    QTRY_VERIFY(finished);
}

void TstSharedControls::controlsFollowAThemeChange()
{
    // Minimal page whose colour and checkbox both follow `Theme.primaryColor`.
    QuickTestView test(R"(
import QtQuick
import Kestory
Rectangle { objectName: "page"; color: Theme.primaryColor; CustomCheckbox { objectName: "box"; value: true; changedAction: (v) => {} } }
)");
    const ThemeData before = Theme::instance()->data();
    // `setData` replaces the whole theme data. The checks that follow are immediate, so bindings
    // must update without an event loop turn.
    Theme::instance()->setData(before.withPrimaryColor(QColor(Qt::darkGreen)));
    QCOMPARE(test.root()->property("color").value<QColor>(), QColor(Qt::darkGreen));
    QCOMPARE(test.find("box")->property("stateColor").value<QColor>(), QColor(Qt::darkGreen));
    // Putting the old data back returns the page to its first colour and keeps the shared Theme
    // unchanged for later tests.
    Theme::instance()->setData(before);
    QCOMPARE(test.root()->property("color").value<QColor>().rgba(), 0xFFE0346Du);
}

// `QTEST_MAIN` builds the application and runs the private slots in declared order. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstSharedControls)
#include "tst_shared_controls.moc"
