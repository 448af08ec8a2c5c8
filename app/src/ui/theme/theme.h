/*
 * Declares the QObject that exposes one ThemeData value to QML as a singleton. Every
 * data-dependent property reads one field of m_data and shares the themeChanged signal, so one
 * setData call re-evaluates all of those bindings together. The five brand colours are static and
 * CONSTANT because they do not depend on the data. C++ reaches the object through instance() and
 * QML through create(), which returns that same object.
 */
#pragma once

#include "ui/theme/brand_colors.h"
#include "ui/theme/theme_data.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The theme every screen reads, in QML as the singleton Theme:
//     color: Theme.cardColor
//     font: Theme.textTheme.bodyLarge.font
//     color: Theme.colorScheme.primary
// It starts as the shell's theme (the light theme in Open Sans with the brand pink as primary
// colour); the app root may replace it with setData, and every binding follows.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY themeChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY themeChanged)
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily NOTIFY themeChanged)
    Q_PROPERTY(QColor primaryColor READ primaryColor NOTIFY themeChanged)
    Q_PROPERTY(QColor primaryLightColor READ primaryLightColor NOTIFY themeChanged)
    Q_PROPERTY(QColor cardColor READ cardColor NOTIFY themeChanged)
    Q_PROPERTY(QColor hintColor READ hintColor NOTIFY themeChanged)
    Q_PROPERTY(QColor scaffoldBackgroundColor READ scaffoldBackgroundColor NOTIFY themeChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor NOTIFY themeChanged)
    Q_PROPERTY(QColor disabledColor READ disabledColor NOTIFY themeChanged)
    Q_PROPERTY(QColor unselectedWidgetColor READ unselectedWidgetColor NOTIFY themeChanged)
    Q_PROPERTY(QColor dividerColor READ dividerColor NOTIFY themeChanged)
    Q_PROPERTY(qreal dividerSpace READ dividerSpace NOTIFY themeChanged)
    Q_PROPERTY(qreal visualDensity READ visualDensity NOTIFY themeChanged)
    Q_PROPERTY(bool paddedTapTargets READ paddedTapTargets NOTIFY themeChanged)
    Q_PROPERTY(qreal checkboxSplashRadius READ checkboxSplashRadius NOTIFY themeChanged)
    Q_PROPERTY(ColorScheme colorScheme READ colorScheme NOTIFY themeChanged)
    Q_PROPERTY(TextTheme textTheme READ textTheme NOTIFY themeChanged)
    Q_PROPERTY(TextTheme primaryTextTheme READ primaryTextTheme NOTIFY themeChanged)
    Q_PROPERTY(IconThemeData iconTheme READ iconTheme NOTIFY themeChanged)
    Q_PROPERTY(IconThemeData primaryIconTheme READ primaryIconTheme NOTIFY themeChanged)
    Q_PROPERTY(AppBarTheme appBarTheme READ appBarTheme NOTIFY themeChanged)
    Q_PROPERTY(TabBarTheme tabBarTheme READ tabBarTheme NOTIFY themeChanged)
    Q_PROPERTY(BottomNavigationBarTheme bottomNavigationBarTheme READ bottomNavigationBarTheme NOTIFY themeChanged)
    Q_PROPERTY(ButtonThemeData buttonTheme READ buttonTheme NOTIFY themeChanged)
    Q_PROPERTY(TextStyle textButtonStyle READ textButtonStyle NOTIFY themeChanged)
    // The brand's colours.
    Q_PROPERTY(QColor brandPink READ brandPink CONSTANT)
    Q_PROPERTY(QColor inkColor READ inkColor CONSTANT)
    Q_PROPERTY(QColor textColor READ textColor CONSTANT)
    Q_PROPERTY(QColor errorColor READ errorColor CONSTANT)
    Q_PROPERTY(QColor surfaceColor READ surfaceColor CONSTANT)

public:
    // Passed to DefaultLightTheme::shell by the constructor to build the starting theme.
    static constexpr const char *shellFontFamily = "Open Sans";

    // Created on the first call and not deleted here, so the returned pointer stays valid for the
    // rest of the process.
    static Theme *instance();
    // Factory QML calls for the singleton; it marks the shared instance as C++-owned so the engine
    // does not delete it.
    static Theme *create(QQmlEngine *, QJSEngine *);

    // Returns a reference into the live object, which the next setData overwrites. A typical
    // change is setData(data().withPrimaryColor(color)), which works on a copy before replacing.
    const ThemeData &data() const { return m_data; }
    // Replaces the whole theme; there is no per-field setter, so partial changes go through a
    // modified copy of data().
    void setData(const ThemeData &data);

    // Each getter returns a copy of one field of m_data, and no property has a WRITE accessor, so
    // QML can change the theme only through setData.
    bool dark() const { return m_data.dark; }
    QString fontFamily() const { return m_data.fontFamily; }
    QString iconFontFamily() const { return m_data.iconFontFamily; }
    QColor primaryColor() const { return m_data.primaryColor; }
    QColor primaryLightColor() const { return m_data.primaryLightColor; }
    QColor cardColor() const { return m_data.cardColor; }
    QColor hintColor() const { return m_data.hintColor; }
    QColor scaffoldBackgroundColor() const { return m_data.scaffoldBackgroundColor; }
    QColor shadowColor() const { return m_data.shadowColor; }
    QColor disabledColor() const { return m_data.disabledColor; }
    QColor unselectedWidgetColor() const { return m_data.unselectedWidgetColor; }
    QColor dividerColor() const { return m_data.dividerColor; }
    qreal dividerSpace() const { return m_data.dividerSpace; }
    qreal visualDensity() const { return m_data.visualDensity; }
    bool paddedTapTargets() const { return m_data.paddedTapTargets; }
    qreal checkboxSplashRadius() const { return m_data.checkboxSplashRadius; }
    ColorScheme colorScheme() const { return m_data.colorScheme; }
    TextTheme textTheme() const { return m_data.textTheme; }
    TextTheme primaryTextTheme() const { return m_data.primaryTextTheme; }
    IconThemeData iconTheme() const { return m_data.iconTheme; }
    IconThemeData primaryIconTheme() const { return m_data.primaryIconTheme; }
    AppBarTheme appBarTheme() const { return m_data.appBarTheme; }
    TabBarTheme tabBarTheme() const { return m_data.tabBarTheme; }
    BottomNavigationBarTheme bottomNavigationBarTheme() const { return m_data.bottomNavigationBarTheme; }
    ButtonThemeData buttonTheme() const { return m_data.buttonTheme; }
    TextStyle textButtonStyle() const { return m_data.textButtonStyle; }

    // Built from the BrandColors constants on each call and independent of m_data, so they stay
    // the same across setData.
    static QColor brandPink() { return QColor::fromRgba(BrandColors::pink); }
    static QColor inkColor() { return QColor::fromRgba(BrandColors::ink); }
    static QColor textColor() { return QColor::fromRgba(BrandColors::text); }
    static QColor errorColor() { return QColor::fromRgba(BrandColors::error); }
    static QColor surfaceColor() { return QColor::fromRgba(BrandColors::surface); }

    // The colour with its alpha replaced, as QML cannot do it in a binding:
    // Theme.alpha(Theme.primaryColor, 0.3).
    Q_INVOKABLE static QColor alpha(const QColor &color, qreal opacity);

Q_SIGNALS:
    // The one notify signal for every data-dependent property; setData emits it when the new data
    // differs.
    void themeChanged();

private:
    // Private, so outside code reaches the object only through instance() or create().
    Theme();
    // The whole current theme; each non-constant property above is a view of one of its fields.
    ThemeData m_data;
};
