#pragma once

#include "bloc/Bloc.h"
#include "bloc/LoadStatus.h"
#include "media_details/presentation/MediaDetailsDisplay.h"
#include "media_details/presentation/MediaDetailsEvent.h"
#include "media_details/presentation/MediaDetailsState.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace tavelo {

class MediaDetailsRepository;

// The controller of one title page: loads the film or series record, its similar titles and, for
// a series, one season's episodes, and switches seasons for the episodes sheet. Made per page by
// the registry's factory and closed with the page.
//
// Handlers are not serialised. Overlapping season selections end with the one whose fetch finished
// last; results that belong to an older MediaDetailsRequested than the current one are dropped.
class MediaDetailsBloc : public Bloc<MediaDetailsState, MediaDetailsEvent> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the title route")
    // Loaded once the film or series record is in (similar titles and episodes may follow).
    Q_PROPERTY(tavelo::LoadStatus status READ status NOTIFY stateChanged)
    Q_PROPERTY(bool isMovieLoaded READ isMovieLoaded NOTIFY stateChanged)
    Q_PROPERTY(bool isSeriesLoaded READ isSeriesLoaded NOTIFY stateChanged)
    Q_PROPERTY(int seriesId READ seriesId NOTIFY stateChanged)
    Q_PROPERTY(int selectedSeason READ selectedSeason NOTIFY stateChanged)
    Q_PROPERTY(bool isLoadingEpisodes READ isLoadingEpisodes NOTIFY stateChanged)
    Q_PROPERTY(QVariantList episodes READ episodes NOTIFY stateChanged)
    Q_PROPERTY(QVariantList similars READ similars NOTIFY stateChanged)
    Q_PROPERTY(
        tavelo::MediaListModel pageModel READ pageModel WRITE setPageModel NOTIFY pageModelChanged)
    Q_PROPERTY(tavelo::MediaDetailsDisplay display READ display NOTIFY displayChanged)
public:
    // Sends the "media_view" usage event of a request; not awaited, never fails the handler.
    using ViewReporter = std::function<void(int id, const QString& type)>;

    MediaDetailsBloc(MediaDetailsRepository& repository, ViewReporter reportView,
                     QObject* parent = nullptr);

    LoadStatus status() const {
        return LoadStatus::of<MediaDetailsInitial, MediaDetailsLoading, MediaDetailsError>(state());
    }
    bool isMovieLoaded() const { return std::holds_alternative<MovieDetailsLoaded>(state()); }
    bool isSeriesLoaded() const { return std::holds_alternative<SeriesDetailsLoaded>(state()); }
    // The loaded series' id, 0 otherwise.
    int seriesId() const;
    // The selected season of a loaded series; 1 otherwise (what the episodes sheet highlights).
    int selectedSeason() const;
    bool isLoadingEpisodes() const;
    QVariantList episodes() const; // EpisodeModel values
    QVariantList similars() const; // MediaListModel values

    // The entry the page was opened with; the shown values start from it.
    const MediaListModel& pageModel() const { return pageModel_; }
    void setPageModel(const MediaListModel& model);
    MediaDetailsDisplay display() const { return MediaDetailsDisplay::from(state(), pageModel_); }

    Q_INVOKABLE void requestDetails(int id, const QString& type) {
        add(MediaDetailsRequested{id, type});
    }
    // The page's init: requests its own entry unless something was requested already.
    Q_INVOKABLE void requestIfInitial();
    // "Try again" of a failed page: requests its own entry once more.
    Q_INVOKABLE void reload() { requestDetails(pageModel_.id(), pageModel_.mediaType()); }
    Q_INVOKABLE void selectSeason(int seriesId, int seasonNumber) {
        add(MediaSeasonSelected{seriesId, seasonNumber});
    }

    // The season a series page starts on: the first numbered above 0, else the first, else 1.
    static int startingSeason(const SeriesDetailsModel& series);

Q_SIGNALS:
    void pageModelChanged();
    void displayChanged();

protected:
    QCoro::Task<> handle(MediaDetailsEvent event) override;

private:
    QCoro::Task<> onMediaDetailsRequested(MediaDetailsRequested event);
    QCoro::Task<> onMediaSeasonSelected(MediaSeasonSelected event);
    QCoro::Task<> loadMovie(int id, quint64 request);
    QCoro::Task<> loadSeries(int id, quint64 request);

    MediaDetailsRepository& repository_;
    ViewReporter reportView_;
    MediaListModel pageModel_;
    // Counts MediaDetailsRequested events; a handler whose number is no longer the latest stops.
    quint64 request_ = 0;
};

} // namespace tavelo
