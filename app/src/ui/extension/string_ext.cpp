/*
 * Formats ten-digit US phone numbers with a regular-expression replace, and tests for web links by
 * an "http" prefix.
 */
#include "ui/extension/string_ext.h"

#include <QRegularExpression>

QString toPhoneUs(const QString &text)
{
    static const QRegularExpression tenDigits(QStringLiteral("^([0-9]{3})([0-9]{3})([0-9]{4})\\z"));
    return QString(text).replace(tenDigits, QStringLiteral("(\\1) \\2-\\3"));
}

bool isUrl(const QString &text)
{
    return text.startsWith(QLatin1String("http"));
}
