#pragma once

#include "browse/PagedMediaBloc.h"
#include "genre_media/data/GenreMediaRepository.h"

#include <QtQml/qqmlregistration.h>

namespace tavelo {

// A genre page's controller: films first, then series after a switch. The list id is the genre's
// number.
//
//     QML:  bloc.fetchInitial(28, "Action"); bloc.changeType("tv"); bloc.loadMore()
class GenreMediaBloc : public PagedMediaBloc {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The genre route makes the controller")
public:
    explicit GenreMediaBloc(GenreMediaRepository& repository, QObject* parent = nullptr)
        : PagedMediaBloc(MediaListModel::kMovie, parent)
        , repository_(repository) {}

protected:
    QCoro::Task<QList<MediaListModel>> fetchPage(QString listId, int page,
                                                 QString mediaType) override {
        return repository_.fetchMediaByGenre(listId.toInt(), page, std::move(mediaType));
    }

private:
    GenreMediaRepository& repository_;
};

} // namespace tavelo
