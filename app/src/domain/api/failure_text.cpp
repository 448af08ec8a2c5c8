/*
 * Rethrows the stored error to pick its text: an AppException's message, a standard exception's
 * what() as UTF-8, else "Exception".
 */
#include "domain/api/failure_text.h"

#include "domain/api/api_exceptions.h"

QString failureText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppException &failure) {
        return failure.message();
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("Exception");
    }
}
