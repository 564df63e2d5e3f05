#pragma once

#include "bloc/Bloc.h"
#include "bloc/LoadStatus.h"
#include "models/MediaListItemModel.h"
#include "person_details/presentation/PersonDetailsState.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

class PersonDetailsRepository;

// A person page's controller, one per page (made by the route). It loads the record once per
// request; the page's credit filter only chooses which of the lists below it shows.
//
//     QML:  bloc.request(route.args.id); bloc.status.loaded; bloc.person.name; bloc.allCredits
//     C++:  bloc.add(PersonDetailsRequested{5});
class PersonDetailsBloc : public Bloc<PersonDetailsState, PersonDetailsEvent> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The person route makes the controller")
    Q_PROPERTY(tavelo::LoadStatus status READ status NOTIFY stateChanged)
    // The loaded record; an empty one otherwise.
    Q_PROPERTY(tavelo::PersonDetailsModel person READ person NOTIFY stateChanged)
    Q_PROPERTY(tavelo::MediaListItemModel* knownFor READ knownFor CONSTANT)
    Q_PROPERTY(tavelo::MediaListItemModel* movieCredits READ movieCredits CONSTANT)
    Q_PROPERTY(tavelo::MediaListItemModel* tvCredits READ tvCredits CONSTANT)
    // Films and series together, newest first, undated last.
    Q_PROPERTY(tavelo::MediaListItemModel* allCredits READ allCredits CONSTANT)
public:
    static inline const QString kLoadFailed = QStringLiteral("Failed to load cast details.");

    explicit PersonDetailsBloc(PersonDetailsRepository& repository, QObject* parent = nullptr);

    LoadStatus status() const;
    PersonDetailsModel person() const;
    MediaListItemModel* knownFor() { return &knownFor_; }
    MediaListItemModel* movieCredits() { return &movieCredits_; }
    MediaListItemModel* tvCredits() { return &tvCredits_; }
    MediaListItemModel* allCredits() { return &allCredits_; }

    Q_INVOKABLE void request(int personId) { add(PersonDetailsRequested{personId}); }

    // The "All" list: films followed by series, sorted again by release date, newest first.
    static QList<MediaListModel> mergedCredits(const PersonDetailsModel& person);

protected:
    QCoro::Task<> handle(PersonDetailsEvent event) override;

private:
    void onStateReplaced() override;

    PersonDetailsRepository& repository_;
    MediaListItemModel knownFor_{this};
    MediaListItemModel movieCredits_{this};
    MediaListItemModel tvCredits_{this};
    MediaListItemModel allCredits_{this};
};

} // namespace tavelo
