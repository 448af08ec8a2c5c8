#pragma once

#include <QString>

// The progressive display form of a phone number while it is typed:
// "" → "", "1" → "(1", "1234" → "(123) 4", "1234567890" → "(123) 456-7890".
struct PhoneUSMaskedTextFormatter
{
    static QString format(const QString &text);
};
