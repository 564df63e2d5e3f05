/*
 * Loads a person's record for each request event and spreads it over four lists. handle() emits a
 * loading state, awaits the repository and then emits the record or an error. onStateReplaced()
 * refills the lists from person(), which gives an empty record outside the loaded state. The list
 * models are members, so views keep the same pointers while the contents change.
 */
#include "person_details/presentation/PersonDetailsBloc.h"

#include "foundation/Logging.h"
#include "person_details/data/PersonDetailsRepository.h"

namespace {
Q_LOGGING_CATEGORY(lcPersonDetailsBloc, "tavelo.catalogue.PersonDetailsBloc")
} // namespace

namespace tavelo {

PersonDetailsBloc::PersonDetailsBloc(PersonDetailsRepository& repository, QObject* parent)
    : Bloc(PersonDetailsInitial{}, parent)
    , repository_(repository) {}

LoadStatus PersonDetailsBloc::status() const {
    return LoadStatus::of<PersonDetailsInitial, PersonDetailsLoading, PersonDetailsError>(state());
}

PersonDetailsModel PersonDetailsBloc::person() const {
    const auto* loaded = std::get_if<PersonDetailsLoaded>(&state());
    return loaded ? loaded->person : PersonDetailsModel();
}

QList<MediaListModel> PersonDetailsBloc::mergedCredits(const PersonDetailsModel& person) {
    // A copy, so appending and sorting leave the person's own film list as it was.
    QList<MediaListModel> all = person.movieCredits();
    all.append(person.tvCredits());
    PersonDetailsModel::sortNewestFirst(all);
    return all;
}

QCoro::Task<> PersonDetailsBloc::handle(PersonDetailsEvent event) {
    const int personId = std::get<PersonDetailsRequested>(event).personId;
    auto guard = alive();
    emitState(PersonDetailsLoading{});
    try {
        std::optional<PersonDetailsModel> person = co_await repository_.getPersonDetails(personId);
        if (!guard)
            co_return;
        // The repository reports its failures as no record, so they arrive here; the handler below
        // covers an override that throws.
        if (!person)
            emitState(PersonDetailsError{kLoadFailed});
        else
            emitState(PersonDetailsLoaded{std::move(*person)});
    } catch (const std::exception& error) {
        qCWarning(lcPersonDetailsBloc) << "Loading person" << personId << "failed:" << error.what();
        if (guard)
            emitState(PersonDetailsError{QStringLiteral("Network error: ") +
                                         QString::fromUtf8(error.what())});
    }
}

void PersonDetailsBloc::onStateReplaced() {
    // One snapshot feeds all four lists, so they show the same person. While loading or after an
    // error it is empty, which clears the previous titles.
    const PersonDetailsModel shown = person();
    knownFor_.setItems(shown.knownFor());
    movieCredits_.setItems(shown.movieCredits());
    tvCredits_.setItems(shown.tvCredits());
    allCredits_.setItems(mergedCredits(shown));
}

} // namespace tavelo
