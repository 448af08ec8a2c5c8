#pragma once

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One text style. In QML: Text { font: style.font; color: style.color }.
struct TextStyle
{
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal size READ size)
    Q_PROPERTY(int weight READ weight)

public:
    QFont font;
    QColor color = QColor(0, 0, 0, 0xDD);

    // A style of the family at a pixel size, weight and letter spacing (in pixels).
    static TextStyle of(const QString &family, qreal pixelSize, QFont::Weight weight, const QColor &color,
                        qreal letterSpacing = 0);

    qreal size() const { return font.pixelSize(); }
    int weight() const { return font.weight(); }
    TextStyle withColor(const QColor &newColor) const;

    bool operator==(const TextStyle &other) const { return font == other.font && color == other.color; }
};

// The full set of text styles of a theme, largest first.
struct TextTheme
{
    Q_GADGET
    QML_VALUE_TYPE(textTheme)
    Q_PROPERTY(TextStyle displayLarge MEMBER displayLarge)
    Q_PROPERTY(TextStyle displayMedium MEMBER displayMedium)
    Q_PROPERTY(TextStyle displaySmall MEMBER displaySmall)
    Q_PROPERTY(TextStyle headlineLarge MEMBER headlineLarge)
    Q_PROPERTY(TextStyle headlineMedium MEMBER headlineMedium)
    Q_PROPERTY(TextStyle headlineSmall MEMBER headlineSmall)
    Q_PROPERTY(TextStyle titleLarge MEMBER titleLarge)
    Q_PROPERTY(TextStyle titleMedium MEMBER titleMedium)
    Q_PROPERTY(TextStyle titleSmall MEMBER titleSmall)
    Q_PROPERTY(TextStyle bodyLarge MEMBER bodyLarge)
    Q_PROPERTY(TextStyle bodyMedium MEMBER bodyMedium)
    Q_PROPERTY(TextStyle bodySmall MEMBER bodySmall)
    Q_PROPERTY(TextStyle labelLarge MEMBER labelLarge)
    Q_PROPERTY(TextStyle labelMedium MEMBER labelMedium)
    Q_PROPERTY(TextStyle labelSmall MEMBER labelSmall)

public:
    TextStyle displayLarge;
    TextStyle displayMedium;
    TextStyle displaySmall;
    TextStyle headlineLarge;
    TextStyle headlineMedium;
    TextStyle headlineSmall;
    TextStyle titleLarge;
    TextStyle titleMedium;
    TextStyle titleSmall;
    TextStyle bodyLarge;
    TextStyle bodyMedium;
    TextStyle bodySmall;
    TextStyle labelLarge;
    TextStyle labelMedium;
    TextStyle labelSmall;

    bool operator==(const TextTheme &other) const = default;
};

// Text styles for a font family. The fonts shipped with the application (Open Sans, Roboto
// and the Material Design icon font) are registered on first use, so the styles look the
// same on every machine.
class FontProvider
{
public:
    static constexpr const char *iconFontFamily = "Material Design Icons";

    static void registerBundledFonts();
    // The complete set of styles in the family; an empty family leaves the platform's
    // default font.
    static TextTheme textTheme(const QString &family);
};

Q_DECLARE_METATYPE(TextStyle)
Q_DECLARE_METATYPE(TextTheme)
