#pragma once

#include <QString>

#include <exception>

// The text a user is shown for a failure: a typed failure's own text, else the error's message.
QString failureText(std::exception_ptr error);
