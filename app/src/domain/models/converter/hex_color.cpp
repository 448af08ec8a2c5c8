#include "hex_color.h"

std::optional<QColor> HexColor::parse(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString hex = text->toUpper();
    hex.remove(QLatin1Char('#'));
    if (hex.size() == 6)
        hex.prepend(QStringLiteral("FF"));
    if (hex.isEmpty())
        return std::nullopt;
    for (const QChar c : std::as_const(hex)) {
        const bool digit = (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!digit)
            return std::nullopt;
    }
    // Only the low 32 bits count, that is the last eight digits of a longer number.
    bool ok = false;
    const uint value = hex.right(8).toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return QColor::fromRgba(value);
}
