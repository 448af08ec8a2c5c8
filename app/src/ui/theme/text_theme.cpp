/*
 * Builds single text styles and the full text theme for a font family, and registers the fonts
 * bundled with the application once per process. TextStyle::of sets only the font attributes a
 * style asks for. textTheme registers the bundled fonts first and then calls of once per role.
 */
#include "ui/theme/text_theme.h"

#include <QFontDatabase>
#include <QStringList>

TextStyle TextStyle::of(const QString &family, qreal pixelSize, QFont::Weight weight, const QColor &color,
                        qreal letterSpacing)
{
    TextStyle style;
    // An empty family leaves the font's default family untouched.
    if (!family.isEmpty())
        style.font.setFamilies({family});
    // Pixel sizes are whole numbers, so 14.6 becomes 15.
    style.font.setPixelSize(qRound(pixelSize));
    style.font.setWeight(weight);
    // Zero spacing is left unset so the font keeps its default. AbsoluteSpacing adds the value in
    // pixels between characters, so -1.5 tightens the text.
    if (letterSpacing != 0)
        style.font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    style.color = color;
    return style;
}

TextStyle TextStyle::withColor(const QColor &newColor) const
{
    // Returns a changed copy and leaves this style as it is.
    TextStyle copy = *this;
    copy.color = newColor;
    return copy;
}

void FontProvider::registerBundledFonts()
{
    // A static initialised from a lambda runs the registration only on the first call; later calls
    // merely read the flag.
    static const bool registered = [] {
        const QStringList files = {
            QStringLiteral("opensans/OpenSans-Regular.ttf"),
            QStringLiteral("opensans/OpenSans-Semibold.ttf"),
            QStringLiteral("opensans/OpenSans-Bold.ttf"),
            QStringLiteral("roboto/Roboto-Regular.ttf"),
            QStringLiteral("roboto/Roboto-Medium.ttf"),
            QStringLiteral("roboto/Roboto-Bold.ttf"),
            QStringLiteral("materialdesignicons/materialdesignicons-webfont.ttf"),
        };
        for (const QString &file : files)
            QFontDatabase::addApplicationFont(QStringLiteral(":/qt/qml/Kestory/assets/fonts/") + file);
        return true;
    }();
    Q_UNUSED(registered);
}

TextTheme FontProvider::textTheme(const QString &family)
{
    registerBundledFonts();
    // Black at 87 % for reading text, 54 % for the large display sizes and captions.
    const QColor strong(0, 0, 0, 0xDD);
    const QColor soft(0, 0, 0, 0x8A);
    const QColor black(0, 0, 0);

    TextTheme theme;
    theme.displayLarge = TextStyle::of(family, 96, QFont::Light, soft, -1.5);
    theme.displayMedium = TextStyle::of(family, 60, QFont::Light, soft, -0.5);
    theme.displaySmall = TextStyle::of(family, 48, QFont::Normal, soft);
    theme.headlineLarge = TextStyle::of(family, 40, QFont::Normal, soft, 0.25);
    theme.headlineMedium = TextStyle::of(family, 34, QFont::Normal, soft, 0.25);
    theme.headlineSmall = TextStyle::of(family, 24, QFont::Normal, strong);
    theme.titleLarge = TextStyle::of(family, 20, QFont::Medium, strong, 0.15);
    theme.titleMedium = TextStyle::of(family, 16, QFont::Normal, strong, 0.15);
    theme.titleSmall = TextStyle::of(family, 14, QFont::Medium, black, 0.1);
    theme.bodyLarge = TextStyle::of(family, 16, QFont::Normal, strong, 0.5);
    theme.bodyMedium = TextStyle::of(family, 14, QFont::Normal, strong, 0.25);
    theme.bodySmall = TextStyle::of(family, 12, QFont::Normal, soft, 0.4);
    theme.labelLarge = TextStyle::of(family, 14, QFont::Medium, strong, 1.25);
    theme.labelMedium = TextStyle::of(family, 12, QFont::Normal, black, 1.0);
    theme.labelSmall = TextStyle::of(family, 10, QFont::Normal, black, 1.5);
    return theme;
}
