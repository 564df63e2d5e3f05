#pragma once

#include "bloc/Bloc.h"
#include "bloc/LoadStatus.h"
#include "browse/PagedMediaState.h"
#include "models/MediaListItemModel.h"

#include <QObject>
#include <QVariant>

namespace tavelo {

// The controller of a page that lists one catalogue list, one per page (made by the route): the
// first page of the first type, a switch to the other type and back, and further pages as the
// user nears the end. Paging stops at the first page that brings nothing with a poster; a page
// that fails to load is asked for again next time. A subclass says which list and type come first
// and asks its repository for a page.
//
//     QML:  bloc.fetchInitial(28, "Action"); bloc.changeType("tv"); bloc.loadMore()
//     C++:  bloc.add(PagedMediaLoadMore{});
class PagedMediaBloc : public Bloc<PagedMediaState, PagedMediaEvent> {
    Q_OBJECT
    Q_PROPERTY(tavelo::LoadStatus status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString mediaType READ mediaType NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY stateChanged)
    Q_PROPERTY(tavelo::MediaListItemModel* items READ items CONSTANT)
public:
    static inline const QString kSwitchFailed = QStringLiteral("Failed to switch category.");
    // The television asks for more once the focus reaches the last row of its eight columns.
    static constexpr int kTvColumns = 8;
    static constexpr int kTvMinTitlesForMore = 10;

    LoadStatus status() const;
    // The shown type; the first type until loaded.
    QString mediaType() const;
    bool hasMore() const;
    bool isLoadingMore() const;
    MediaListItemModel* items() { return &items_; }

    // `listId` is a genre's number or a platform's name; `listName` titles the page and its
    // error text.
    Q_INVOKABLE void fetchInitial(const QVariant& listId, const QString& listName) {
        add(PagedMediaFetchInitial{listId.toString(), listName});
    }
    Q_INVOKABLE void changeType(const QString& mediaType) { add(PagedMediaTypeChanged{mediaType}); }
    Q_INVOKABLE void loadMore() { add(PagedMediaLoadMore{}); }
    // The television's rule for a focused grid cell: more than nine titles, the cell in the last
    // row of eight, and no page on its way.
    Q_INVOKABLE static bool wantsMoreOnFocus(int index, int count, bool loadingMore);

protected:
    PagedMediaBloc(QString firstType, QObject* parent);

    // One page of the list; throws when the page could not be had, so that it is asked again.
    virtual QCoro::Task<QList<MediaListModel>> fetchPage(QString listId, int page,
                                                         QString mediaType) = 0;
    QCoro::Task<> handle(PagedMediaEvent event) override;

private:
    QCoro::Task<> onFetchInitial(PagedMediaFetchInitial event);
    QCoro::Task<> onTypeChanged(PagedMediaTypeChanged event);
    QCoro::Task<> onLoadMore();
    // The first page of `mediaType`, or `failure` shown as the error.
    QCoro::Task<> loadFirstPage(QString listId, QString listName, QString mediaType,
                                QString failure);
    void onStateReplaced() override;

    const QString firstType_;
    MediaListItemModel items_{this};
};

} // namespace tavelo
