// Every answer body the network layer reads before a repository sees it: the parsed body of a
// response (objects, arrays and bare values; anything else is a BadResponse error), the product
// backend's success envelope, and the catalogue's error text of a failed request. The readers
// agree: a body that is a JSON object to one is the same object to the other.
#include "../catalogue/FuzzSupport.h"
#include "network/ApiError.h"
#include "network/ApiResponse.h"
#include "network/BackendAnswer.h"

#include <QUrl>

using namespace tavelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body = fuzz::bytes(data, size);
    const QUrl url(QStringLiteral("https://backend.example/api/app/versions"));

    std::optional<QJsonValue> parsed;
    try {
        const ApiResponse response(200, url, {}, body);
        parsed = response.json();
        fuzz::check(response.json() == *parsed, "the parsed body is kept");
    } catch (const ApiError& e) {
        fuzz::check(e.kind() == ApiError::Kind::BadResponse, "unreadable body is a BadResponse");
        fuzz::check(e.body() == body && e.what() != nullptr, "the error keeps the body");
    }

    std::optional<JsonReader> envelope;
    bool readable = true;
    try {
        envelope = BackendAnswer::successful(body);
    } catch (const JsonReadError&) {
        readable = false;
    }
    fuzz::check(readable == (parsed && parsed->isObject()), "both read the same objects");
    if (envelope)
        fuzz::check(envelope->object() == parsed->toObject() &&
                        envelope->value("success") == QJsonValue(true),
                    "success only when exactly true");

    const ApiError failed(ApiError::Kind::BadStatus, QStringLiteral("Not Found"), url, 404, {},
                          body);
    const QString message = failed.statusMessage();
    fuzz::check(message.isEmpty() || (parsed && parsed->isObject()),
                "a message only from an object");
    return 0;
}
