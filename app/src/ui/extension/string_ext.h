#pragma once

#include <QString>

// "1234567890" → "(123) 456-7890"; any text that is not exactly ten digits comes back unchanged.
QString toPhoneUs(const QString &text);

// Whether the text is a web link: true for any text that begins with "http".
bool isUrl(const QString &text);
