#pragma once

#include "domain/api/api_interceptor.h"

#include <QDateTime>
#include <QString>

// The first hook of the server client: stamps every request with the kiosk's time zone and
// turns the HTTP client's failures into the typed failures with their fixed texts.
class AppInterceptors : public ApiInterceptor
{
public:
    // Sets "time-zone" to the local offset from UTC in whole minutes ("330", "-570", "0").
    void onRequest(ApiRequest &request) override;

    // Time-outs become TimeoutException; connection errors and unknown failures
    // NoInternetConnectionException; an answer with status 400, 401, 404, 422 or 500 the typed
    // failure of that status, with the message of its envelope body when it has one. Anything
    // else (a cancelled request, another status, a bad certificate without an answer) passes
    // unchanged.
    void onError(std::shared_ptr<HttpClientException> &failure) override;

    // The "time-zone" value for a moment: its offset from UTC in minutes, truncated toward
    // zero, positive east of UTC.
    static QString timeZoneOffset(const QDateTime &moment);

    // The message taken from a failed answer's body: the envelope's error when the body is a
    // JSON object, "Unable to map base response!" when that object is no envelope, and no
    // message for any other body.
    static std::optional<QString> errorMessage(const Json &body);
};
