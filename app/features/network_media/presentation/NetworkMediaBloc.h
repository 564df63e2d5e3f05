#pragma once

#include "browse/PagedMediaBloc.h"
#include "network_media/data/NetworkMediaRepository.h"

#include <QtQml/qqmlregistration.h>

namespace tavelo {

// A streaming platform's page controller: series first, then films after a switch. The list id is
// the platform's name.
//
//     QML:  bloc.fetchInitial("Netflix", "Netflix"); bloc.changeType("movie"); bloc.loadMore()
class NetworkMediaBloc : public PagedMediaBloc {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The network route makes the controller")
public:
    explicit NetworkMediaBloc(NetworkMediaRepository& repository, QObject* parent = nullptr)
        : PagedMediaBloc(MediaListModel::kTv, parent)
        , repository_(repository) {}

protected:
    QCoro::Task<QList<MediaListModel>> fetchPage(QString listId, int page,
                                                 QString mediaType) override {
        return repository_.fetchMediaByNetwork(std::move(listId), page, std::move(mediaType));
    }

private:
    NetworkMediaRepository& repository_;
};

} // namespace tavelo
