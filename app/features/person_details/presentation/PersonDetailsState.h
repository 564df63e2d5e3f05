/*
 * Two variants describe fetching a person's details: one holds a single state at a time, ending in
 * the person or an error message, the other the request by id.
 */
#pragma once

#include "models/PersonDetailsModel.h"

#include <QString>
#include <variant>

namespace tavelo {

struct PersonDetailsInitial {};
struct PersonDetailsLoading {};
struct PersonDetailsLoaded {
    PersonDetailsModel person;
};
struct PersonDetailsError {
    QString message;
};

using PersonDetailsState = std::variant<PersonDetailsInitial, PersonDetailsLoading,
                                        PersonDetailsLoaded, PersonDetailsError>;

struct PersonDetailsRequested {
    int personId = 0;
};

using PersonDetailsEvent = std::variant<PersonDetailsRequested>;

} // namespace tavelo
