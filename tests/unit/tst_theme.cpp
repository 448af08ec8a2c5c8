// The theme configuration record, colours as text, the colour scheme generator, the light
// theme, the screen width classes, the link test on texts and the popup placement.
#include "config/config.h"
#include "config/configurations/configurations.h"
#include "config/model/theme_config.h"
#include "ui/extension/color_ext.h"
#include "ui/extension/context_ext.h"
#include "ui/extension/string_ext.h"
#include "ui/layout/responsive.h"
#include "ui/theme/colors_ext.h"
#include "ui/theme/default_light_theme.h"
#include "ui/theme/theme.h"
#include "ui/theme/tonal_palette.h"
#include "ui/widgets/popup_layout.h"

#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <optional>

using OptionalColor = std::optional<QColor>;
// Lets OptionalColor values go into QTest data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(OptionalColor)

namespace {

// Wraps a packed ARGB value as an engaged OptionalColor for the expected columns.
OptionalColor rgba(QRgb value)
{
    return QColor::fromRgba(value);
}

// WCAG contrast ratio of two opaque colours.
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        // Linearises one sRGB channel in 0..1: up to 0.04045 it is divided by 12.92, above that it
        // follows the power curve with exponent 2.4.
        const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        // Relative luminance weights the linear channels 0.2126, 0.7152 and 0.0722, so green
        // counts most.
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The ratio runs from 1 to 21: black on white gives (1 + 0.05) / (0 + 0.05) = 21, and equal
    // colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double hueDistance(double a, double b)
{
    // The smaller angle between two hues in degrees, which also wraps sums above 360: for 350 and
    // 10, |350 − 10| = 340 and min(340, 20) = 20; for 400 and 40, fmod(360, 360) = 0.
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360 - d);
}

} // namespace

class TstTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void themeConfigFromJson_data();
    void themeConfigFromJson();
    void themeConfigToJson_data();
    void themeConfigToJson();
    void themeConfigRoundTrip();
    void lightThemeFollowsTheConfiguration();
    void colorToJson_data();
    void colorToJson();

    void paletteTonesHaveTheirLightness_data();
    void paletteTonesHaveTheirLightness();
    void schemeKeepsTheBrandRolesAndReadableGeneratedPairs();
    void lightThemeUsesTheFontFamilyEverywhere();
    void themeSingletonAnnouncesAChange();

    void widthClasses_data();
    void widthClasses();
    void isUrl_data();
    void isUrl();

    void popupPlacement_data();
    void popupPlacement();
};

void TstTheme::themeConfigFromJson_data()
{
    QTest::addColumn<QVariantMap>("map");
    QTest::addColumn<QColor>("primary");
    QTest::addColumn<OptionalColor>("secondary");
    QTest::addColumn<OptionalColor>("background");
    QTest::addColumn<OptionalColor>("text");
    QTest::addColumn<QString>("fontFamily");
    QTest::addColumn<QString>("fontHeader");

    // The primary colour expected whenever the map has no readable primaryColor.
    const QColor defaultPrimary = QColor::fromRgba(0xFFE21D55);
    QTest::newRow("empty map: defaults") << QVariantMap{} << defaultPrimary << OptionalColor() << OptionalColor()
                                         << OptionalColor() << QString() << QString();
    // Colour texts are read as eight hex digits AARRGGBB or six digits RRGGBB, with or without #,
    // in either case: "80445566" gives alpha 0x80 and "FFFFFF" an opaque white.
    QTest::newRow("every key as text")
        << QVariantMap{{"primaryColor", "ff112233"}, {"secondaryColor", "80445566"}, {"backgroundColor", "FFFFFF"},
                       {"textColor", "#263238"}, {"fontFamily", "Roboto"}, {"fontHeader", "Open Sans"}}
        << QColor::fromRgba(0xFF112233) << rgba(0x80445566) << rgba(0xFFFFFFFF) << rgba(0xFF263238)
        << QStringLiteral("Roboto") << QStringLiteral("Open Sans");
    // Six digits with # get alpha FF, so "#e0346d" becomes 0xFFE0346D.
    QTest::newRow("six digits with # get an opaque alpha")
        << QVariantMap{{"primaryColor", "#e0346d"}} << QColor::fromRgba(0xFFE0346D) << OptionalColor()
        << OptionalColor() << OptionalColor() << QString() << QString();
    // Only strings are parsed: numeric values, even a valid packed colour, count as missing.
    QTest::newRow("numbers count as absent")
        << QVariantMap{{"primaryColor", 0xFF112233u}, {"secondaryColor", 4282664004.0}, {"textColor", 1}}
        << defaultPrimary << OptionalColor() << OptionalColor() << OptionalColor() << QString() << QString();
    // Texts that do not parse fall back the same way: the default for primary, absent for the
    // optional colours.
    QTest::newRow("unreadable colour texts count as absent")
        << QVariantMap{{"primaryColor", "pink"}, {"secondaryColor", ""}, {"backgroundColor", "#"}}
        << defaultPrimary << OptionalColor() << OptionalColor() << OptionalColor() << QString() << QString();
    // Font values that are not text give empty strings.
    QTest::newRow("fonts that are not text are empty")
        << QVariantMap{{"fontFamily", 12}, {"fontHeader", QVariantMap{{"name", "Roboto"}}}} << defaultPrimary
        << OptionalColor() << OptionalColor() << OptionalColor() << QString() << QString();
    // A null pointer variant and an invalid QVariant both count as absent.
    QTest::newRow("null values are absent")
        << QVariantMap{{"primaryColor", QVariant::fromValue(nullptr)}, {"textColor", QVariant()}} << defaultPrimary
        << OptionalColor() << OptionalColor() << OptionalColor() << QString() << QString();
}

void TstTheme::themeConfigFromJson()
{
    QFETCH(QVariantMap, map);
    QFETCH(QColor, primary);
    QFETCH(OptionalColor, secondary);
    QFETCH(OptionalColor, background);
    QFETCH(OptionalColor, text);
    QFETCH(QString, fontFamily);
    QFETCH(QString, fontHeader);

    const ThemeConfig config = ThemeConfig::fromJson(map);

    // Compared through rgba so only the packed ARGB value counts, not how the colour was
    // specified.
    QCOMPARE(config.primaryColor.rgba(), primary.rgba());
    QCOMPARE(config.secondaryColor, secondary);
    QCOMPARE(config.backgroundColor, background);
    QCOMPARE(config.textColor, text);
    QCOMPARE(config.fontFamily, fontFamily);
    QCOMPARE(config.fontHeader, fontHeader);
}

void TstTheme::themeConfigToJson_data()
{
    QTest::addColumn<QVariantMap>("map");
    QTest::addColumn<QString>("json");

    // primaryColor is written even at its default, while the optional colours appear only when
    // set.
    QTest::newRow("defaults: only the primary colour")
        << QVariantMap{} << QStringLiteral(R"({"primaryColor":"ffe21d55"})");
    // Input keys in any order come out as primary, secondary, background, text; colours are
    // written as eight lower-case digits, so "263238" gains a leading ff; fonts are not written.
    QTest::newRow("all colours in their order, fonts left out")
        << QVariantMap{{"textColor", "263238"}, {"fontFamily", "Roboto"}, {"backgroundColor", "00ffffff"},
                       {"secondaryColor", "#0000FF00"}, {"fontHeader", "Open Sans"}, {"primaryColor", "FFFC9D64"}}
        << QStringLiteral(R"({"primaryColor":"fffc9d64","secondaryColor":"0000ff00",)"
                          R"("backgroundColor":"00ffffff","textColor":"ff263238"})");
    // An absent backgroundColor is skipped without disturbing the order of the others.
    QTest::newRow("a gap in the middle leaves the rest in order")
        << QVariantMap{{"textColor", "000000"}, {"secondaryColor", "FF0000"}}
        << QStringLiteral(R"({"primaryColor":"ffe21d55","secondaryColor":"ffff0000","textColor":"ff000000"})");
}

void TstTheme::themeConfigToJson()
{
    QFETCH(QVariantMap, map);
    QFETCH(QString, json);

    QCOMPARE(QString::fromStdString(ThemeConfig::fromJson(map).toJson().dump()), json);
}

void TstTheme::themeConfigRoundTrip()
{
    ThemeConfig config;
    // Alpha 0x80 and a fully transparent background check that alpha survives the trip.
    config.primaryColor = QColor::fromRgba(0x80E0346D);
    config.backgroundColor = QColor::fromRgba(0x00000000);
    config.textColor = QColor::fromRgba(0xFF263238);
    config.fontFamily = QStringLiteral("Open Sans");

    QVariantMap map;
    const Json json = config.toJson();
    // Every value toJson writes is a string, so get<std::string> holds for each item; the map then
    // goes back through fromJson.
    for (const auto &[key, value] : json.items())
        map.insert(QString::fromStdString(key), QString::fromStdString(value.get<std::string>()));
    const ThemeConfig back = ThemeConfig::fromJson(map);

    ThemeConfig withoutFonts = config;
    // toJson leaves the fonts out, so the round-tripped config matches only once fontFamily is
    // cleared.
    withoutFonts.fontFamily.clear();
    QCOMPARE(back, withoutFonts);
    QCOMPARE(qHash(back), qHash(withoutFonts));
    // Unset optional colours print as null and set ones as Color(0x...) with eight lower-case hex
    // digits, alpha first.
    QCOMPARE(back.toString(),
             QStringLiteral("ThemeConfig(primaryColor: Color(0x80e0346d), secondaryColor: null, "
                            "backgroundColor: Color(0x00000000), textColor: Color(0xff263238), fontFamily: , "
                            "fontHeader: )"));
}

void TstTheme::lightThemeFollowsTheConfiguration()
{
    // setConfig replaces the whole configuration; without a lightConfig entry the light theme is
    // the default ThemeConfig.
    Configurations::setConfig({});
    QCOMPARE(Config::lightTheme(), ThemeConfig());

    // The lightConfig map is read like ThemeConfig::fromJson input, so "#123456" becomes the
    // opaque 0xFF123456.
    Configurations::setConfig({{"lightConfig", QVariantMap{{"primaryColor", "#123456"}, {"fontFamily", "Roboto"}}}});
    QCOMPARE(Config::lightTheme().primaryColor.rgba(), 0xFF123456u);
    QCOMPARE(Config::lightTheme().fontFamily, QStringLiteral("Roboto"));

    // Resets the configuration so later tests see the default light theme again.
    Configurations::setConfig({});
    QCOMPARE(Config::lightTheme(), ThemeConfig());
}

void TstTheme::colorToJson_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("text");

    QTest::newRow("opaque orange") << QColor::fromRgba(0xFFFC9D64) << QStringLiteral("fffc9d64");
    QTest::newRow("opaque white") << QColor(Qt::white) << QStringLiteral("ffffffff");
    // Leading zeros are kept, so the text always has eight digits.
    QTest::newRow("transparent green is padded") << QColor::fromRgba(0x0000FF00) << QStringLiteral("0000ff00");
    QTest::newRow("all zero") << QColor::fromRgba(0) << QStringLiteral("00000000");
    // A colour made in HSV is written from its RGB values: full red.
    QTest::newRow("from another colour model") << QColor::fromHsv(0, 255, 255) << QStringLiteral("ffff0000");
}

void TstTheme::colorToJson()
{
    QFETCH(QColor, color);
    QFETCH(QString, text);

    QCOMPARE(ColorExt::toJson(color), text);
}

void TstTheme::paletteTonesHaveTheirLightness_data()
{
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("chroma");
    QTest::addColumn<double>("tone");

    // Tones the scheme uses, on the brand's hue and on hues where sRGB runs out of chroma
    // early (blue, yellow).
    const double brandHue = Lch::fromColor(QColor::fromRgba(0xFFE0346D)).hue;
    for (const double tone : {10.0, 40.0, 80.0, 90.0, 99.0})
        QTest::addRow("brand hue, tone %g", tone) << brandHue << 60.0 << tone;
    // These rows ask for more chroma than sRGB holds at that hue and tone; the checks below allow
    // chroma to fall as long as lightness matches the tone.
    QTest::newRow("blue, dark") << 300.0 << 120.0 << 20.0;
    QTest::newRow("yellow, light") << 95.0 << 100.0 << 95.0;
    // Zero chroma gives a grey, whose hue the chroma guard below leaves unchecked.
    QTest::newRow("grey, mid") << 0.0 << 0.0 << 50.0;
}

void TstTheme::paletteTonesHaveTheirLightness()
{
    QFETCH(double, hue);
    QFETCH(double, chroma);
    QFETCH(double, tone);

    const Lch got = Lch::fromColor(TonalPalette(hue, chroma).tone(tone));

    // 8-bit channels allow about half a unit of lightness.
    QVERIFY2(std::abs(got.lightness - tone) < 0.6, qPrintable(QString::number(got.lightness)));
    // Hue is checked only when the result has chroma above 10, since nearly grey colours such as
    // the grey row have no reliable hue.
    if (got.chroma > 10)
        QVERIFY2(hueDistance(got.hue, hue) < 4, qPrintable(QString::number(got.hue)));
}

void TstTheme::schemeKeepsTheBrandRolesAndReadableGeneratedPairs()
{
    const ColorScheme &scheme = ColorsExt::colorScheme();

    // The brand roles are exact fixed values, unlike the generated roles checked below.
    QCOMPARE(scheme.primary.rgba(), 0xFFE0346Du);
    QCOMPARE(scheme.onPrimary.rgba(), 0xFF191A23u);
    QCOMPARE(scheme.secondary.rgba(), 0xFFE0346Du);
    QCOMPARE(scheme.onSecondary.rgba(), 0xFF263238u);
    QCOMPARE(scheme.surface.rgba(), 0xFFFFFBFAu);
    QCOMPARE(scheme.onSurface.rgba(), 0xFF263238u);
    QCOMPARE(scheme.background.rgba(), 0xFFFFFFFFu);
    QCOMPARE(scheme.onBackground.rgba(), 0xFF263238u);
    QCOMPARE(scheme.error.rgba(), 0xFFE74C3Cu);
    QCOMPARE(scheme.onError.rgba(), 0xFFFFFBFAu);

    // The generated roles: text roles readable on their containers, pink-ish containers.
    const QList<std::pair<QColor, QColor>> pairs = {
        {scheme.primaryContainer, scheme.onPrimaryContainer},
        {scheme.secondaryContainer, scheme.onSecondaryContainer},
        {scheme.tertiaryContainer, scheme.onTertiaryContainer},
        {scheme.errorContainer, scheme.onErrorContainer},
        {scheme.surfaceVariant, scheme.onSurfaceVariant},
        {scheme.inverseSurface, scheme.onInverseSurface},
    };
    for (const auto &[background, foreground] : pairs)
        QVERIFY2(contrast(background, foreground) >= 4.5, qPrintable(background.name() + " / " + foreground.name()));
    const double brandHue = Lch::fromColor(scheme.primary).hue;
    // Containers stay within 4 degrees of the brand hue, and tertiary sits 60 degrees away;
    // hueDistance wraps if brandHue + 60 passes 360.
    QVERIFY(hueDistance(Lch::fromColor(scheme.primaryContainer).hue, brandHue) < 4);
    QVERIFY(hueDistance(Lch::fromColor(scheme.tertiary).hue, brandHue + 60) < 4);
    // The same scheme on every call.
    QCOMPARE(&ColorsExt::colorScheme(), &scheme);
}

void TstTheme::lightThemeUsesTheFontFamilyEverywhere()
{
    const ThemeData theme = DefaultLightTheme::build(QStringLiteral("Roboto"));
    const TextTheme &text = theme.textTheme;
    for (const TextStyle &style : {text.displayLarge, text.headlineSmall, text.titleLarge, text.bodyLarge,
                                   text.bodyMedium, text.labelLarge, text.labelSmall, theme.appBarTheme.titleTextStyle,
                                   theme.tabBarTheme.labelStyle, theme.textButtonStyle}) {
        // The first requested family in each style's font must be the one passed to build.
        QCOMPARE(style.font.families().value(0), QStringLiteral("Roboto"));
        // The bundled family is there, so it is what gets drawn.
        QCOMPARE(QFontInfo(style.font).family(), QStringLiteral("Roboto"));
    }
    // The primary text theme equals the text theme.
    QCOMPARE(theme.primaryTextTheme, theme.textTheme);
    QCOMPARE(theme.primaryColor.rgba(), 0xFFFCFCFFu);

    // The shell sets the brand pink on the theme and its scheme; the rest stays.
    const ThemeData shell = DefaultLightTheme::shell(QStringLiteral("Open Sans"), QColor::fromRgba(0xFFE0346D));
    QCOMPARE(shell.primaryColor.rgba(), 0xFFE0346Du);
    QCOMPARE(shell.colorScheme.primary.rgba(), 0xFFE0346Du);
    // Only the primary colours change in the shell: the card stays white and the shadow stays
    // black at alpha 0x1A.
    QCOMPARE(shell.cardColor.rgba(), 0xFFFFFFFFu);
    QCOMPARE(shell.shadowColor.rgba(), 0x1A000000u);
    // The shell's family parameter reaches the text theme, and QFontInfo confirms it resolves to
    // that family.
    QCOMPARE(QFontInfo(shell.textTheme.bodyMedium.font).family(), QStringLiteral("Open Sans"));
}

void TstTheme::themeSingletonAnnouncesAChange()
{
    // Theme is a process-wide singleton, so the test keeps its data and restores it at the end.
    Theme *theme = Theme::instance();
    const ThemeData before = theme->data();
    QCOMPARE(theme->primaryColor().rgba(), 0xFFE0346Du);
    QSignalSpy changed(theme, &Theme::themeChanged);

    // Setting data equal to the current data emits nothing; themeChanged fires only on a real
    // change.
    theme->setData(before);
    QCOMPARE(changed.count(), 0);
    theme->setData(before.withPrimaryColor(QColor::fromRgba(0xFF00AA00)));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(theme->primaryColor().rgba(), 0xFF00AA00u);
    // ContextExt reads through the same singleton and sees the new colour.
    QCOMPARE(ContextExt::primaryColor().rgba(), 0xFF00AA00u);

    // Restores the starting data so no other test sees the green primary.
    theme->setData(before);
}

void TstTheme::widthClasses_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("widthClass");
    QTest::addColumn<QString>("picked");

    // The rows pin the bounds: 992 and above is desktop, 600 up to below 992 is tablet, below 600
    // is mobile; 991.5 shows the desktop bound is not rounded.
    QTest::newRow("1280 desktop") << qreal(1280) << int(Responsive::Desktop) << QStringLiteral("desktop");
    QTest::newRow("992 desktop") << qreal(992) << int(Responsive::Desktop) << QStringLiteral("desktop");
    QTest::newRow("991.5 tablet") << qreal(991.5) << int(Responsive::Tablet) << QStringLiteral("tablet");
    QTest::newRow("991 tablet") << qreal(991) << int(Responsive::Tablet) << QStringLiteral("tablet");
    QTest::newRow("600 tablet") << qreal(600) << int(Responsive::Tablet) << QStringLiteral("tablet");
    QTest::newRow("599 mobile") << qreal(599) << int(Responsive::Mobile) << QStringLiteral("mobile");
    QTest::newRow("0 mobile") << qreal(0) << int(Responsive::Mobile) << QStringLiteral("mobile");
}

void TstTheme::widthClasses()
{
    QFETCH(qreal, width);
    QFETCH(int, widthClass);
    QFETCH(QString, picked);

    QCOMPARE(int(Responsive::classOf(width)), widthClass);
    QCOMPARE(Responsive::isDesktop(width), widthClass == Responsive::Desktop);
    QCOMPARE(Responsive::isTablet(width), widthClass == Responsive::Tablet);
    // The values come in the order desktop, mobile, tablet.
    QCOMPARE(ContextExt::responsive(width, QStringLiteral("desktop"), QStringLiteral("mobile"), QStringLiteral("tablet")),
             picked);
    // The QVariant overload picks the same way as the QString one.
    QCOMPARE(ContextExt::responsive(width, QVariant("desktop"), QVariant("mobile"), QVariant("tablet")).toString(),
             picked);
}

void TstTheme::isUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("url");

    QTest::newRow("https link") << QStringLiteral("https://example.com/a.png") << true;
    QTest::newRow("http link") << QStringLiteral("http://127.0.0.1:8080") << true;
    // Only a prefix check: any text starting with http counts, so httpd is true and text with http
    // further in is false.
    QTest::newRow("any text starting with http") << QStringLiteral("httpd") << true;
    QTest::newRow("ftp link") << QStringLiteral("ftp://example.com") << false;
    // An empty text is not a URL.
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("http inside") << QStringLiteral("see http://x") << false;
    QTest::newRow("a local path") << QStringLiteral("upload/a1/logo.png") << false;
}

void TstTheme::isUrl()
{
    QFETCH(QString, text);
    QFETCH(bool, url);

    QCOMPARE(::isUrl(text), url);
}

void TstTheme::popupPlacement_data()
{
    QTest::addColumn<QRectF>("anchor");
    QTest::addColumn<QSizeF>("popup");
    QTest::addColumn<QMarginsF>("padding");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QList<QRectF>>("screens");
    QTest::addColumn<QPointF>("position");

    // The overlay is 1280 × 896; a 48 × 48 button's anchor is 48 high, starting at its bottom.
    const QSizeF menu(150, 160);
    // An empty screen list makes the whole 1280-wide overlay the bound, as the right-edge rows
    // show: 1280 − 8 − 150 = 1122.
    const QList<QRectF> whole;
    QTest::newRow("near the left edge: starts at the anchor's left")
        << QRectF(100, 148, 48, 48) << menu << QMarginsF() << false << whole << QPointF(100, 148);
    // Anchor 1000..1048: the popup ends at the anchor's right, 1048 − 150 = 898.
    QTest::newRow("near the right edge: ends at the anchor's right")
        << QRectF(1000, 148, 48, 48) << menu << QMarginsF() << false << whole << QPointF(1048 - 150, 148);
    // Anchor 616..664 is centred at 640, half the overlay, so the text direction settles the edge:
    // left to right gives 616.
    QTest::newRow("centred, left to right: left edge")
        << QRectF(616, 148, 48, 48) << menu << QMarginsF() << false << whole << QPointF(616, 148);
    // Right to left at the centre aligns the popup's right with the anchor's: 664 − 150 = 514.
    QTest::newRow("centred, right to left: right edge")
        << QRectF(616, 148, 48, 48) << menu << QMarginsF() << true << whole << QPointF(664 - 150, 148);
    QTest::newRow("right-to-left text off centre still follows the nearer edge")
        << QRectF(100, 148, 48, 48) << menu << QMarginsF() << true << whole << QPointF(100, 148);
    // 800 wide from the anchor's right 748 would start at −52, so it is clamped to the 8 px left
    // margin.
    QTest::newRow("wider than the room to its left is kept 8 px from the left edge")
        << QRectF(700, 148, 48, 48) << QSizeF(800, 100) << QMarginsF() << false << whole << QPointF(8, 148);
    QTest::newRow("at the very left edge is kept 8 px in")
        << QRectF(0, 148, 48, 48) << menu << QMarginsF() << false << whole << QPointF(8, 148);
    // Right-aligned it would start at 1280 − 150 = 1130, past the margin, so it moves to 1122.
    QTest::newRow("at the very right edge is kept 8 px in")
        << QRectF(1232, 48, 48, 48) << menu << QMarginsF() << false << whole << QPointF(1280 - 8 - 150, 48);
    // 820 + 160 = 980 passes the 888 bottom margin (896 − 8), so y becomes 888 − 160 = 728.
    QTest::newRow("too low moves up to the bottom margin")
        << QRectF(100, 820, 48, 48) << menu << QMarginsF() << false << whole << QPointF(100, 896 - 8 - 160);
    // Padding of 24 on top and 16 on the right widens those margins: x = 1280 − 24 − 150 = 1106
    // and y = 8 + 24 = 32, since the anchor starts at 0.
    QTest::newRow("view padding widens the margins")
        << QRectF(1232, 0, 48, 10) << menu << QMarginsF(0, 24, 16, 0) << false << whole
        << QPointF(1280 - 8 - 16 - 150, 8 + 24);
    // The anchor lies in the first screen, 0..630; starting at its left, 560 + 150 would run past
    // that screen's margin at 622, so x is clamped to 630 − 8 − 150 = 472.
    QTest::newRow("two screens: kept inside the one nearest the anchor")
        << QRectF(560, 148, 48, 48) << menu << QMarginsF() << false
        << QList<QRectF>{QRectF(0, 0, 630, 896), QRectF(650, 0, 630, 896)} << QPointF(630 - 8 - 150, 148);
}

void TstTheme::popupPlacement()
{
    QFETCH(QRectF, anchor);
    QFETCH(QSizeF, popup);
    QFETCH(QMarginsF, padding);
    QFETCH(bool, rightToLeft);
    QFETCH(QList<QRectF>, screens);
    QFETCH(QPointF, position);

    // Every row uses the same 1280 × 896 overlay; text direction is passed as the Qt layout
    // direction.
    const QPointF got = PopupLayout::position(anchor, QSizeF(1280, 896), popup, padding,
                                              rightToLeft ? Qt::RightToLeft : Qt::LeftToRight, screens);
    QCOMPARE(got, position);
}

// QTEST_MAIN, unlike the GUI-less main of the other tests, creates a GUI application, which the
// QFontInfo lookups need.
QTEST_MAIN(TstTheme)
#include "tst_theme.moc"
