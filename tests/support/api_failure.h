#pragma once

#include "domain/api/api_exceptions.h"
#include "domain/api/failure_text.h"
#include "core/json.h"

#include <QString>

#include <exception>
#include <optional>

// The kind of a failure caught from the server client, by class name ("TimeoutException",
// "HttpClientException" for the client's own failure, "JsonDecodeError", ...); "" for none.
inline QString failureKind(const std::exception_ptr &error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const TimeoutException &) {
        return QStringLiteral("TimeoutException");
    } catch (const NoInternetConnectionException &) {
        return QStringLiteral("NoInternetConnectionException");
    } catch (const BadRequestException &) {
        return QStringLiteral("BadRequestException");
    } catch (const UnauthorizedException &) {
        return QStringLiteral("UnauthorizedException");
    } catch (const NotFoundException &) {
        return QStringLiteral("NotFoundException");
    } catch (const FieldValidatorException &) {
        return QStringLiteral("FieldValidatorException");
    } catch (const InternalServerErrorException &) {
        return QStringLiteral("InternalServerErrorException");
    } catch (const HttpClientException &) {
        return QStringLiteral("HttpClientException");
    } catch (const ServerException &) {
        return QStringLiteral("ServerException");
    } catch (const ResponseMapperException &) {
        return QStringLiteral("ResponseMapperException");
    } catch (const AppException &) {
        return QStringLiteral("AppException");
    } catch (const JsonDecodeError &) {
        return QStringLiteral("JsonDecodeError");
    } catch (const std::exception &) {
        return QStringLiteral("std::exception");
    } catch (...) {
        return QStringLiteral("unknown");
    }
}

// The text a toast would show for the failure; "" for none.
inline QString failureMessage(const std::exception_ptr &error)
{
    return error ? failureText(error) : QString();
}

// The HTTP client part of `error` (kind, request, response), or nothing when it is no HTTP
// client failure.
inline std::optional<HttpClientException> httpFailure(const std::exception_ptr &error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const HttpClientException &failure) {
        return failure;
    } catch (...) {
        return std::nullopt;
    }
}
