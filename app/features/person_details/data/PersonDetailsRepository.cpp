/*
 * Fetches one person's record and parses it into a PersonDetailsModel. The request goes through
 * fetch_, which the constructors set either to the shared client or to a function handed in. A bad
 * status or an empty body gives std::nullopt at once, while exceptions are logged first and then
 * give the same result.
 */
#include "person_details/data/PersonDetailsRepository.h"

#include "foundation/Logging.h"
#include "network/ApiClient.h"
#include "network/ApiConstants.h"
#include "json/JsonReadError.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
Q_LOGGING_CATEGORY(lcPersonDetailsRepository, "tavelo.catalogue.PersonDetailsRepository")
} // namespace

namespace tavelo {

// The lambda holds the client by reference, so the client must outlive this repository.
PersonDetailsRepository::PersonDetailsRepository(ApiClient& client)
    : fetch_([&client](QString url) { return client.get(url); }) {}

PersonDetailsRepository::PersonDetailsRepository(Fetch fetch)
    : fetch_(std::move(fetch)) {}

QCoro::Task<std::optional<PersonDetailsModel>>
PersonDetailsRepository::getPersonDetails(int personId) {
    try {
        const QString url = ApiConstants::personDetails(personId);
        qCDebug(lcPersonDetailsRepository).noquote()
            << "Fetching Person Details | Person ID: " + QString::number(personId) +
                   " | URL: " + url;
        const ApiResponse answer = co_await fetch_(url);
        const int status = answer.statusCode();
        // A 304 without a body ends here too, as it leaves nothing to parse.
        if ((status != 200 && status != 304) || answer.body().isEmpty())
            co_return std::nullopt;
        const QJsonValue body = answer.json();
        // An array or a bare value can be valid JSON but is no record, so it takes the exception
        // path instead of reaching fromJson().
        if (!body.isObject())
            throw JsonReadError(QString(), QStringLiteral("a JSON object"));
        PersonDetailsModel person = PersonDetailsModel::fromJson(body.toObject());
        qCDebug(lcPersonDetailsRepository).noquote()
            << "Parsed Person Details successfully | Name: " + person.name() + " | Credits: " +
                   QString::number(person.movieCredits().size() + person.tvCredits().size()) +
                   " titles";
        co_return person;
    } catch (const ApiError& error) {
        // ApiError has its own handler, ahead of the general one, so that its message() is logged.
        qCDebug(lcPersonDetailsRepository).noquote()
            << "DioException fetching person details for Person ID: " + QString::number(personId)
            << error.message();
    } catch (const std::exception& error) {
        qCDebug(lcPersonDetailsRepository).noquote()
            << "Unexpected error fetching person details for Person ID: " +
                   QString::number(personId)
            << error.what();
    }
    // Both handlers fall through to here, so a caller cannot tell a failed request from a missing
    // person.
    co_return std::nullopt;
}

} // namespace tavelo
