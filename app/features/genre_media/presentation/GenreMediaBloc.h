#pragma once

#include "bloc/Bloc.h"
#include "bloc/LoadStatus.h"
#include "genre_media/presentation/GenreMediaState.h"
#include "models/MediaListItemModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

class GenreMediaRepository;

// A genre page's controller, one per page (made by the route): the first page of films, a switch
// to series and back, and further pages as the user nears the end. Paging stops at the first page
// that brings nothing with a poster; a page that fails to load is asked for again next time.
//
//     QML:  bloc.fetchInitial(28, "Action"); bloc.changeType("tv"); bloc.loadMore()
//     C++:  bloc.add(GenreMediaLoadMore{});
class GenreMediaBloc : public Bloc<GenreMediaState, GenreMediaEvent> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The genre route makes the controller")
    Q_PROPERTY(tavelo::LoadStatus status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString mediaType READ mediaType NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY stateChanged)
    Q_PROPERTY(tavelo::MediaListItemModel* items READ items CONSTANT)
public:
    static inline const QString kFirstType = MediaListModel::kMovie;
    static inline const QString kSwitchFailed = QStringLiteral("Failed to switch category.");
    // The television asks for more once the focus reaches the last row of its eight columns.
    static constexpr int kTvColumns = 8;
    static constexpr int kTvMinTitlesForMore = 10;

    explicit GenreMediaBloc(GenreMediaRepository& repository, QObject* parent = nullptr);

    LoadStatus status() const;
    // The shown type; the first type until loaded.
    QString mediaType() const;
    bool hasMore() const;
    bool isLoadingMore() const;
    MediaListItemModel* items() { return &items_; }

    Q_INVOKABLE void fetchInitial(int genreId, const QString& genreName) {
        add(GenreMediaFetchInitial{genreId, genreName});
    }
    Q_INVOKABLE void changeType(const QString& mediaType) { add(GenreMediaTypeChanged{mediaType}); }
    Q_INVOKABLE void loadMore() { add(GenreMediaLoadMore{}); }
    // The television's rule for a focused grid cell: more than nine titles, the cell in the last
    // row of eight, and no page on its way.
    Q_INVOKABLE static bool wantsMoreOnFocus(int index, int count, bool loadingMore);

protected:
    QCoro::Task<> handle(GenreMediaEvent event) override;

private:
    QCoro::Task<> onFetchInitial(GenreMediaFetchInitial event);
    QCoro::Task<> onTypeChanged(GenreMediaTypeChanged event);
    QCoro::Task<> onLoadMore();
    void onStateReplaced() override;

    GenreMediaRepository& repository_;
    MediaListItemModel items_{this};
};

} // namespace tavelo
