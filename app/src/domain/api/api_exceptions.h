#pragma once

#include "domain/api/api_request.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>

// A failure whose text may be shown to the user (a toast, an error line). `message()` is
// exactly that text; `what()` gives the same text in UTF-8.
class AppException : public std::exception
{
public:
    explicit AppException(QString text);

    QString message() const { return m_text; }
    const char *what() const noexcept override { return m_what.constData(); }

    // Throws the failure as its own most derived type (a failure passed around by pointer
    // keeps its kind when it is finally thrown).
    [[noreturn]] virtual void raise() const = 0;

private:
    QString m_text;
    QByteArray m_what;
};

// How a request failed, as the HTTP client sees it.
enum class HttpFailureKind {
    ConnectTimeout,
    SendTimeout,
    ReceiveTimeout,
    BadCertificate,
    BadResponse, // an answer with a status outside 200-299
    Cancel,
    ConnectionError,
    Unknown,
};

// The HTTP client's own failure: the kind, the request it belongs to and, for a bad response,
// the answer. The hooks may replace it with one of the typed kinds below.
class HttpClientException : public AppException
{
public:
    HttpClientException(HttpFailureKind kind, ApiRequest request,
                        std::optional<ApiResponse> response, QString description);

    HttpFailureKind kind() const { return m_kind; }
    const ApiRequest &request() const { return m_request; }
    const std::optional<ApiResponse> &response() const { return m_response; }

    [[noreturn]] void raise() const override { throw *this; }

protected:
    // A typed failure that takes over the kind, request and response of the client's failure.
    HttpClientException(const HttpClientException &cause, QString text);

private:
    HttpFailureKind m_kind;
    ApiRequest m_request;
    std::optional<ApiResponse> m_response;
};

// Base of the typed transport failures: the text is the attached message when there is one
// (even an empty one), else the kind's fixed text.
class ApiFailureException : public HttpClientException
{
public:
    std::optional<QString> attachedMessage() const { return m_attachedMessage; }

protected:
    ApiFailureException(const HttpClientException &cause, std::optional<QString> message,
                        const QString &fixedText);

private:
    std::optional<QString> m_attachedMessage;
};

class TimeoutException : public ApiFailureException
{
public:
    explicit TimeoutException(const HttpClientException &cause);
    [[noreturn]] void raise() const override { throw *this; }
};

class NoInternetConnectionException : public ApiFailureException
{
public:
    explicit NoInternetConnectionException(const HttpClientException &cause);
    [[noreturn]] void raise() const override { throw *this; }
};

class BadRequestException : public ApiFailureException
{
public:
    BadRequestException(const HttpClientException &cause, std::optional<QString> message);
    [[noreturn]] void raise() const override { throw *this; }
};

class UnauthorizedException : public ApiFailureException
{
public:
    UnauthorizedException(const HttpClientException &cause, std::optional<QString> message);
    [[noreturn]] void raise() const override { throw *this; }
};

class NotFoundException : public ApiFailureException
{
public:
    NotFoundException(const HttpClientException &cause, std::optional<QString> message);
    [[noreturn]] void raise() const override { throw *this; }
};

class FieldValidatorException : public ApiFailureException
{
public:
    FieldValidatorException(const HttpClientException &cause, std::optional<QString> message);
    [[noreturn]] void raise() const override { throw *this; }
};

class InternalServerErrorException : public ApiFailureException
{
public:
    InternalServerErrorException(const HttpClientException &cause, std::optional<QString> message);
    [[noreturn]] void raise() const override { throw *this; }
};

// An envelope arrived with `success` not true; the text is the envelope's error.
class ServerException : public AppException
{
public:
    explicit ServerException(QString message);
    [[noreturn]] void raise() const override { throw *this; }
};

// An answer body, or its data, is not a JSON object where one is required.
class ResponseMapperException : public AppException
{
public:
    ResponseMapperException();
    [[noreturn]] void raise() const override { throw *this; }
};

// A failure of the data layer that carries a message; its text is "Exception: " followed by
// the message.
class GeneralException : public AppException
{
public:
    explicit GeneralException(const QString &message);
    QString generalMessage() const { return m_message; }
    [[noreturn]] void raise() const override { throw *this; }

private:
    QString m_message;
};
