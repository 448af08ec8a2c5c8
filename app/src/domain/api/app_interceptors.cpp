/*
 * The first server hook. onRequest stamps the time-zone header. onError maps the client's failure
 * kind, then the answer's status, to a typed failure whose text comes from the answer's envelope
 * when it can be read.
 */
#include "domain/api/app_interceptors.h"

#include "domain/api/api_converters.h"
#include "domain/api/base_response.h"

void AppInterceptors::onRequest(ApiRequest &request)
{
    request.setHeader("time-zone", timeZoneOffset(QDateTime::currentDateTime()).toLatin1());
}

// For example, an offset of 19800 seconds gives "330", and -34200 seconds gives "-570".
QString AppInterceptors::timeZoneOffset(const QDateTime &moment)
{
    // Integer division truncates toward zero, as the offset in whole minutes should.
    return QString::number(moment.offsetFromUtc() / 60);
}

std::optional<QString> AppInterceptors::errorMessage(const Json &body)
{
    if (!body.is_object())
        return std::nullopt;
    // Any decoding error of an object body, such as a non-boolean success, yields the fixed
    // fallback text instead of escaping from the hook.
    try {
        return BaseResponse<Json>::fromJson(body, defaultMapper).error();
    } catch (...) {
        return QStringLiteral("Unable to map base response!");
    }
}

void AppInterceptors::onError(std::shared_ptr<HttpClientException> &failure)
{
    switch (failure->kind()) {
    case HttpFailureKind::ConnectTimeout:
    case HttpFailureKind::SendTimeout:
    case HttpFailureKind::ReceiveTimeout:
        failure = std::make_shared<TimeoutException>(*failure);
        return;
    case HttpFailureKind::ConnectionError:
    case HttpFailureKind::Unknown:
        failure = std::make_shared<NoInternetConnectionException>(*failure);
        return;
    case HttpFailureKind::Cancel:
        return;
    // These two are mapped by status only when an answer is attached. Without one, the client
    // failure passes on unchanged.
    case HttpFailureKind::BadCertificate:
    case HttpFailureKind::BadResponse:
        break;
    }

    const auto &response = failure->response();
    if (!response)
        return;
    // The message is read once, before the status is looked at, even for statuses that keep the
    // client failure.
    const std::optional<QString> message = errorMessage(response->data);
    switch (response->statusCode) {
    case 400:
        failure = std::make_shared<BadRequestException>(*failure, message);
        break;
    case 401:
        failure = std::make_shared<UnauthorizedException>(*failure, message);
        break;
    case 404:
        failure = std::make_shared<NotFoundException>(*failure, message);
        break;
    case 422:
        failure = std::make_shared<FieldValidatorException>(*failure, message);
        break;
    case 500:
        failure = std::make_shared<InternalServerErrorException>(*failure, message);
        break;
    // Other statuses, such as 403 or 503, keep the plain HttpClientException.
    default:
        break;
    }
}
