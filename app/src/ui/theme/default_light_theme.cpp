/*
 * Fills a ThemeData with the brand's light styling: fixed colours, text styles from the font
 * provider, and settings for the app bar, tab bar, bottom bar and buttons. The colour scheme comes
 * from ColorsExt, and its background and error roles are then set again. shell builds the same
 * theme and passes it through withPrimaryColor.
 */
#include "ui/theme/default_light_theme.h"

#include "ui/theme/brand_colors.h"
#include "ui/theme/colors_ext.h"

ThemeData DefaultLightTheme::build(const QString &fontFamily)
{
    const QColor white(0xFF, 0xFF, 0xFF);
    const QColor brandText = QColor::fromRgba(BrandColors::text);
    const QColor ink = QColor::fromRgba(BrandColors::ink);
    const QColor pink = QColor::fromRgba(BrandColors::pink);

    ThemeData theme;
    theme.dark = false;
    theme.fontFamily = fontFamily;
    // Fonts are registered before the icon family name is recorded. textTheme below registers
    // again, which does nothing further because registration runs only once.
    FontProvider::registerBundledFonts();
    theme.iconFontFamily = QString::fromLatin1(FontProvider::iconFontFamily);

    theme.cardColor = white;
    theme.primaryLightColor = white;
    // Colours here are ARGB, so 0x42000000 is black at alpha 0x42 of 0xFF, about 26 % opacity.
    theme.hintColor = QColor::fromRgba(0x42000000);
    theme.primaryColor = QColor::fromRgba(0xFFFCFCFF);
    theme.scaffoldBackgroundColor = white;
    theme.shadowColor = QColor::fromRgba(0x1A000000);
    theme.disabledColor = QColor::fromRgba(0x61000000);
    theme.unselectedWidgetColor = QColor::fromRgba(0x8A000000);
    theme.dividerColor = QColor::fromRgba(0x1F000000);
    theme.dividerSpace = 1;

    theme.textTheme = FontProvider::textTheme(fontFamily);
    // The primary text theme is a copy of the same styles, so a later change to one does not
    // change the other.
    theme.primaryTextTheme = theme.textTheme;

    theme.iconTheme.color = brandText;
    theme.primaryIconTheme.color = brandText;

    theme.appBarTheme.backgroundColor = white;
    theme.appBarTheme.elevation = 0;
    theme.appBarTheme.iconColor = QColor::fromRgba(0x8A000000);
    theme.appBarTheme.titleTextStyle = TextStyle::of(fontFamily, 18, QFont::Bold, ink);

    theme.tabBarTheme.indicatorColor = white;
    theme.tabBarTheme.indicatorWeight = 3;
    theme.tabBarTheme.labelColor = white;
    theme.tabBarTheme.labelStyle = TextStyle::of(fontFamily, 13, QFont::Normal, white);
    theme.tabBarTheme.unselectedLabelColor = QColor::fromRgba(0x99FFFFFF);
    theme.tabBarTheme.unselectedLabelStyle = TextStyle::of(fontFamily, 13, QFont::Normal, QColor::fromRgba(0x99FFFFFF));
    theme.tabBarTheme.labelPadding = 0;

    QColor unselectedItem = pink;
    // Pink at 45 % alpha, which gives an alpha of about 115 of 255.
    unselectedItem.setAlphaF(0.45f);
    theme.bottomNavigationBarTheme.backgroundColor = Qt::transparent;
    theme.bottomNavigationBarTheme.elevation = 0;
    theme.bottomNavigationBarTheme.selectedItemColor = pink;
    theme.bottomNavigationBarTheme.selectedLabelStyle = TextStyle::of(fontFamily, 12, QFont::DemiBold, pink);
    theme.bottomNavigationBarTheme.unselectedItemColor = unselectedItem;
    theme.bottomNavigationBarTheme.unselectedLabelStyle = TextStyle::of(fontFamily, 10, QFont::Normal, unselectedItem);
    theme.bottomNavigationBarTheme.showSelectedLabels = true;
    theme.bottomNavigationBarTheme.showUnselectedLabels = true;
    theme.bottomNavigationBarTheme.shifting = true;
    theme.bottomNavigationBarTheme.centeredInLandscape = true;

    theme.buttonTheme.minWidth = 88;
    theme.buttonTheme.height = 36;
    theme.buttonTheme.alignedDropdown = false;
    theme.buttonTheme.buttonColor = ink;
    // Copied from the text theme, so button text keeps labelLarge's translucent black rather than
    // the ink button colour.
    theme.buttonTheme.textStyle = theme.textTheme.labelLarge;
    theme.buttonTheme.colorScheme = ColorsExt::colorScheme();

    theme.textButtonStyle = TextStyle::of(fontFamily, 14, QFont::Medium, pink);

    theme.colorScheme = ColorsExt::colorScheme();
    theme.colorScheme.background = white;
    theme.colorScheme.error = QColor::fromRgba(BrandColors::error);
    return theme;
}

ThemeData DefaultLightTheme::shell(const QString &fontFamily, const QColor &primaryColor)
{
    // The primary colour passed in replaces the one build set.
    return build(fontFamily).withPrimaryColor(primaryColor);
}
