/*
 * Defines the plain value types a theme is made of: per-component gadgets exposed to QML as value
 * types, and ThemeData, which bundles them with the global colours and sizes. Each type compares
 * field by field through a defaulted operator==, which Theme::setData relies on to skip the change
 * signal when nothing differs. Q_DECLARE_METATYPE at the end lets each type travel in a QVariant,
 * as the property system needs.
 */
#pragma once

#include "ui/theme/color_scheme.h"
#include "ui/theme/text_theme.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Icon colour, size and opacity; by default black at alpha 0xDD (221 of 255), 24 px, fully opaque.
struct IconThemeData
{
    // Q_GADGET gives the struct properties without making it a QObject, so it is copied by value;
    // QML_VALUE_TYPE registers it under the lowercase name.
    Q_GADGET
    QML_VALUE_TYPE(iconThemeData)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal size MEMBER size)
    Q_PROPERTY(qreal opacity MEMBER opacity)

public:
    QColor color = QColor(0, 0, 0, 0xDD);
    qreal size = 24;
    qreal opacity = 1;

    bool operator==(const IconThemeData &other) const = default;
};

// Its colours are default-constructed, which QColor reports as invalid, until a theme assigns
// them.
struct AppBarTheme
{
    Q_GADGET
    QML_VALUE_TYPE(appBarTheme)
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor)
    Q_PROPERTY(qreal elevation MEMBER elevation)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(TextStyle titleTextStyle MEMBER titleTextStyle)

public:
    QColor backgroundColor;
    qreal elevation = 4;
    QColor iconColor;
    TextStyle titleTextStyle;

    bool operator==(const AppBarTheme &other) const = default;
};

// Selected tabs use labelColor and labelStyle; the other tabs use the unselected pair.
struct TabBarTheme
{
    Q_GADGET
    QML_VALUE_TYPE(tabBarTheme)
    Q_PROPERTY(QColor indicatorColor MEMBER indicatorColor)
    Q_PROPERTY(qreal indicatorWeight MEMBER indicatorWeight)
    Q_PROPERTY(QColor labelColor MEMBER labelColor)
    Q_PROPERTY(TextStyle labelStyle MEMBER labelStyle)
    Q_PROPERTY(QColor unselectedLabelColor MEMBER unselectedLabelColor)
    Q_PROPERTY(TextStyle unselectedLabelStyle MEMBER unselectedLabelStyle)
    Q_PROPERTY(qreal labelPadding MEMBER labelPadding)

public:
    QColor indicatorColor;
    qreal indicatorWeight = 2;
    QColor labelColor;
    TextStyle labelStyle;
    QColor unselectedLabelColor;
    TextStyle unselectedLabelStyle;
    qreal labelPadding = 16;

    bool operator==(const TabBarTheme &other) const = default;
};

struct BottomNavigationBarTheme
{
    Q_GADGET
    QML_VALUE_TYPE(bottomNavigationBarTheme)
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor)
    Q_PROPERTY(qreal elevation MEMBER elevation)
    Q_PROPERTY(QColor selectedItemColor MEMBER selectedItemColor)
    Q_PROPERTY(TextStyle selectedLabelStyle MEMBER selectedLabelStyle)
    Q_PROPERTY(QColor unselectedItemColor MEMBER unselectedItemColor)
    Q_PROPERTY(TextStyle unselectedLabelStyle MEMBER unselectedLabelStyle)
    Q_PROPERTY(bool showSelectedLabels MEMBER showSelectedLabels)
    Q_PROPERTY(bool showUnselectedLabels MEMBER showUnselectedLabels)
    Q_PROPERTY(bool shifting MEMBER shifting)
    Q_PROPERTY(bool centeredInLandscape MEMBER centeredInLandscape)

public:
    QColor backgroundColor;
    qreal elevation = 8;
    QColor selectedItemColor;
    TextStyle selectedLabelStyle;
    QColor unselectedItemColor;
    TextStyle unselectedLabelStyle;
    bool showSelectedLabels = true;
    bool showUnselectedLabels = true;
    bool shifting = false;
    bool centeredInLandscape = false;

    bool operator==(const BottomNavigationBarTheme &other) const = default;
};

// The look of the plain (legacy) buttons.
struct ButtonThemeData
{
    // Carries its own ColorScheme, separate from ThemeData::colorScheme, so withPrimaryColor
    // leaves it unchanged.
    Q_GADGET
    QML_VALUE_TYPE(buttonThemeData)
    Q_PROPERTY(qreal minWidth MEMBER minWidth)
    Q_PROPERTY(qreal height MEMBER height)
    Q_PROPERTY(bool alignedDropdown MEMBER alignedDropdown)
    Q_PROPERTY(QColor buttonColor MEMBER buttonColor)
    Q_PROPERTY(TextStyle textStyle MEMBER textStyle)
    Q_PROPERTY(ColorScheme colorScheme MEMBER colorScheme)

public:
    qreal minWidth = 88;
    qreal height = 36;
    bool alignedDropdown = false;
    QColor buttonColor;
    TextStyle textStyle;
    ColorScheme colorScheme;

    bool operator==(const ButtonThemeData &other) const = default;
};

// Everything a screen reads about the look: colours, text styles, icon style and the looks
// of the common bars and buttons.
struct ThemeData
{
    // Only Q_GADGET, with no properties or QML registration: QML reads a theme through Theme's
    // properties, while C++ uses the fields directly.
    Q_GADGET

public:
    bool dark = false;
    QString fontFamily;
    QString iconFontFamily;

    QColor primaryColor;
    QColor primaryLightColor;
    QColor cardColor;
    QColor hintColor;
    QColor scaffoldBackgroundColor;
    QColor shadowColor;
    QColor disabledColor;
    QColor unselectedWidgetColor;
    QColor dividerColor;
    qreal dividerSpace = 16;
    // Extra size of the controls' touch areas, in steps of 4 px (0 is standard).
    qreal visualDensity = 0;
    // Touch areas at least 48 px (true) or shrunk to the control's own size.
    bool paddedTapTargets = true;
    // The press reaction of check boxes and radios.
    qreal checkboxSplashRadius = 20;

    // withPrimaryColor sets this scheme's primary together with primaryColor, keeping the two
    // equal.
    ColorScheme colorScheme;
    TextTheme textTheme;
    TextTheme primaryTextTheme;
    IconThemeData iconTheme;
    IconThemeData primaryIconTheme;
    AppBarTheme appBarTheme;
    TabBarTheme tabBarTheme;
    BottomNavigationBarTheme bottomNavigationBarTheme;
    ButtonThemeData buttonTheme;
    TextStyle textButtonStyle;

    // The shell's change: the theme's primary colour and its scheme's primary together.
    ThemeData withPrimaryColor(const QColor &color) const;

    // Compares every field, nested styles included, so setData treats two themes as equal only
    // when nothing differs.
    bool operator==(const ThemeData &other) const = default;
};

Q_DECLARE_METATYPE(IconThemeData)
Q_DECLARE_METATYPE(AppBarTheme)
Q_DECLARE_METATYPE(TabBarTheme)
Q_DECLARE_METATYPE(BottomNavigationBarTheme)
Q_DECLARE_METATYPE(ButtonThemeData)
Q_DECLARE_METATYPE(ThemeData)
