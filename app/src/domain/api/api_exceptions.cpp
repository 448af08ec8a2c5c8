/*
 * Builds the failures the client throws. AppException keeps the user-facing text plus a UTF-8 copy
 * for what(). HttpClientException adds the transport details. Each typed kind copies those details
 * from the client failure and chooses its own text, so kind, request and response survive when a
 * hook replaces the failure.
 */
#include "domain/api/api_exceptions.h"

#include <utility>

// m_text is declared before m_what, so it is initialised first and the UTF-8 copy can be taken
// from it. what() points into m_what, which lives as long as the exception.
AppException::AppException(QString text)
    : m_text(std::move(text))
    , m_what(m_text.toUtf8())
{
}

HttpClientException::HttpClientException(HttpFailureKind kind, ApiRequest request,
                                         std::optional<ApiResponse> response,
                                         QString description)
    : AppException(std::move(description))
    , m_kind(kind)
    , m_request(std::move(request))
    , m_response(std::move(response))
{
}

// Kind, request and response are copied from the cause, so the new failure does not depend on the
// cause staying alive. The cause's own text is dropped.
HttpClientException::HttpClientException(const HttpClientException &cause, QString text)
    : AppException(std::move(text))
    , m_kind(cause.m_kind)
    , m_request(cause.m_request)
    , m_response(cause.m_response)
{
}

// value_or keeps an attached message even when it is empty: an empty message gives an empty text,
// and only nullopt gives the fixed text. The message is also stored for attachedMessage().
ApiFailureException::ApiFailureException(const HttpClientException &cause,
                                         std::optional<QString> message,
                                         const QString &fixedText)
    : HttpClientException(cause, message.value_or(fixedText))
    , m_attachedMessage(std::move(message))
{
}

// Time-outs and connection failures are built without an attached message, so their text is always
// the fixed one.
TimeoutException::TimeoutException(const HttpClientException &cause)
    : ApiFailureException(cause, std::nullopt,
                          QStringLiteral("The connection has timed out, please try again."))
{
}

NoInternetConnectionException::NoInternetConnectionException(const HttpClientException &cause)
    : ApiFailureException(cause, std::nullopt,
                          QStringLiteral("No internet connection detected, please try again."))
{
}

BadRequestException::BadRequestException(const HttpClientException &cause,
                                         std::optional<QString> message)
    : ApiFailureException(cause, std::move(message), QStringLiteral("Invalid request"))
{
}

UnauthorizedException::UnauthorizedException(const HttpClientException &cause,
                                             std::optional<QString> message)
    : ApiFailureException(cause, std::move(message), QStringLiteral("Access denied!"))
{
}

NotFoundException::NotFoundException(const HttpClientException &cause,
                                     std::optional<QString> message)
    : ApiFailureException(cause, std::move(message),
                          QStringLiteral("The requested information could not be found."))
{
}

FieldValidatorException::FieldValidatorException(const HttpClientException &cause,
                                                 std::optional<QString> message)
    : ApiFailureException(cause, std::move(message),
                          QStringLiteral("Validate request exception!"))
{
}

InternalServerErrorException::InternalServerErrorException(const HttpClientException &cause,
                                                           std::optional<QString> message)
    : ApiFailureException(cause, std::move(message),
                          QStringLiteral("Unknown error occurred, please try again later."))
{
}

ServerException::ServerException(QString message)
    : AppException(std::move(message))
{
}

ResponseMapperException::ResponseMapperException()
    : AppException(QStringLiteral("Unable to map response!"))
{
}

// The shown text and the kept message differ. For example, GeneralException("disk full") shows
// "Exception: disk full" while generalMessage() returns "disk full".
GeneralException::GeneralException(const QString &message)
    : AppException(QStringLiteral("Exception: ") + message)
    , m_message(message)
{
}
