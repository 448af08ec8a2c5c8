/*
 * Masks a US phone number progressively as it is typed.
 */
#include "ui/utils/text_input_formatter.h"

#include <QRegularExpression>

QString PhoneUSMaskedTextFormatter::format(const QString &text)
{
    static const QRegularExpression upToThree(QStringLiteral("([0-9]{1,3})"));
    static const QRegularExpression upToSix(QStringLiteral("([0-9]{3})([0-9]{1,3})"));
    static const QRegularExpression upToTen(QStringLiteral("([0-9]{3})([0-9]{3})([0-9]{1,4})"));

    // Separators are stripped first, so already-masked text masks again to the same result: "(123)
    // 4" becomes "1234", then "(123) 4".
    QString digits = text;
    for (const QChar separator : {u' ', u'(', u')', u'-'})
        digits.remove(separator);

    const qsizetype length = digits.size();
    if (length <= 3)
        return digits.replace(upToThree, QStringLiteral("(\\1"));
    if (length <= 6)
        return digits.replace(upToSix, QStringLiteral("(\\1) \\2"));
    // Seven digits "1234567" give "(123) 456-7".
    return digits.replace(upToTen, QStringLiteral("(\\1) \\2-\\3"));
}
