// The app-wide settings record and the shell's theme made from it.
#include "app/bloc/app_bloc.h"

#include <QTest>

class TstAppState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The default state's text form is checked only at its start and end, so the theme config's
    // own text form never has to be spelled out here; the default primary colour and the "Open
    // Sans" font are pinned separately.
    void initialStateAndTextForm()
    {
        const AppState state;
        QVERIFY(state.toString().startsWith(
            "AppState(themeMode: ThemeMode.light, langCode: en, appConfig: AppConfig(), themeConfig: "));
        QVERIFY(state.toString().endsWith(state.themeConfig.toString() + ")"));
        QCOMPARE(state.themeConfig.primaryColor, QColor::fromRgba(0xFFE0346D));
        QCOMPARE(state.themeConfig.fontFamily, QStringLiteral("Open Sans"));
    }

    // Equal default states must also hash equal, and a change to langCode alone, or to a colour
    // nested inside themeConfig alone, must break equality.
    void equalityCoversTheFourFields()
    {
        AppState other;
        QCOMPARE(AppState(), other);
        QCOMPARE(qHash(AppState()), qHash(other));
        other.langCode = QStringLiteral("vi");
        QVERIFY(!(AppState() == other));
        // Reset first so that the colour is the only difference in the second comparison.
        other = AppState();
        other.themeConfig.primaryColor = Qt::black;
        QVERIFY(!(AppState() == other));
    }

    // getTheme copies the configured primary colour into both theme.primaryColor and
    // colorScheme.primary, and keeps the default font family.
    void themeTakesThePrimaryColourAndFont()
    {
        AppState state;
        state.themeConfig.primaryColor = QColor::fromRgba(0xFF3366CC);
        const ThemeData theme = AppBloc::getTheme(state);
        QCOMPARE(theme.primaryColor, QColor::fromRgba(0xFF3366CC));
        QCOMPARE(theme.colorScheme.primary, QColor::fromRgba(0xFF3366CC));
        QCOMPARE(theme.fontFamily, QStringLiteral("Open Sans"));
    }
};

QTEST_MAIN(TstAppState)
#include "tst_app_state.moc"
