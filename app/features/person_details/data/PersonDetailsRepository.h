#pragma once

#include "models/PersonDetailsModel.h"
#include "network/ApiResponse.h"

#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tavelo {

class ApiClient;

// One cast member's record with their films and series. Lives for the process (registry
// singleton).
//
//     const std::optional<PersonDetailsModel> person = co_await repository.getPersonDetails(5);
//
// Never throws: any failure gives no record.
class PersonDetailsRepository {
public:
    // One GET through the shared client with its default options; throws on any failure. Lets
    // tests answer without a server.
    using Fetch = std::function<QCoro::Task<ApiResponse>(QString url)>;

    explicit PersonDetailsRepository(ApiClient& client);
    explicit PersonDetailsRepository(Fetch fetch);
    virtual ~PersonDetailsRepository() = default;
    PersonDetailsRepository(const PersonDetailsRepository&) = delete;
    PersonDetailsRepository& operator=(const PersonDetailsRepository&) = delete;

    // The record from a 200 answer, or from a 304 one that carries the cached body.
    virtual QCoro::Task<std::optional<PersonDetailsModel>> getPersonDetails(int personId);

protected:
    PersonDetailsRepository() = default;

private:
    Fetch fetch_;
};

} // namespace tavelo
