/*
 * Loads the sources of one title, shows those of one supplier at a time, and turns a choice into a
 * request to the downloads bloc. fetch() must come before choose(), because it stores the id,
 * season and episode that the request and the download key are built from. Both waits, for the
 * sources and for the advertisement, are static coroutines that hold the picker by QPointer, since
 * it may be destroyed before they resume.
 */
#include "downloads/presentation/DownloadSourcePicker.h"

#include "downloads/data/DownloadKey.h"
#include "downloads/data/DownloadNotificationService.h"
#include "foundation/Logging.h"
#include "router/RouteArguments.h"

namespace {
Q_LOGGING_CATEGORY(lcDownloadSourcePicker, "tavelo.downloads.DownloadSourcePicker")
} // namespace

namespace tavelo {

namespace {
// One gate shared by all pickers. Until setAdGate() fills it, it is empty and start() goes ahead
// without waiting.
DownloadSourcePicker::AdGate& adGate() {
    static DownloadSourcePicker::AdGate gate;
    return gate;
}
} // namespace

void DownloadSourcePicker::setAdGate(AdGate gate) {
    adGate() = std::move(gate);
}

DownloadSourcePicker::DownloadSourcePicker(QObject* parent)
    : QObject(parent) {}

void DownloadSourcePicker::setBloc(DownloadsBloc* bloc) {
    if (bloc_ == bloc)
        return;
    bloc_ = bloc;
    Q_EMIT blocChanged();
}

void DownloadSourcePicker::setContext(QQuickItem* context) {
    if (context_ == context)
        return;
    context_ = context;
    Q_EMIT contextChanged();
}

// An index outside the supplier list is ignored, so the selection stays as it was.
void DownloadSourcePicker::setSelectedSupplier(int index) {
    if (index == selectedSupplier_ || index < 0 || index >= suppliers_.size())
        return;
    selectedSupplier_ = index;
    Q_EMIT selectedSupplierChanged();
}

// The indexes given to isDownloading() and choose() count in this filtered list, not in
// `sources_`: with suppliers A, B, A and A selected, index 1 is the third source. The range check
// covers an empty supplier list, where the selection is still 0.
QList<DownloadSource> DownloadSourcePicker::shown() const {
    QList<DownloadSource> out;
    if (selectedSupplier_ < 0 || selectedSupplier_ >= suppliers_.size())
        return out;
    const QString& supplier = suppliers_.at(selectedSupplier_);
    for (const DownloadSource& source : sources_) {
        if (source.supplierName() == supplier)
            out.append(source);
    }
    return out;
}

QVariantList DownloadSourcePicker::shownSources() const {
    QVariantList out;
    for (const DownloadSource& source : shown())
        out.append(QVariant::fromValue(source));
    return out;
}

void DownloadSourcePicker::fetch(int id, const QString& mediaType, const QVariant& seasonNumber,
                                 const QVariant& episodeNumber) {
    id_ = id;
    mediaType_ = mediaType;
    seasonNumber_ = RouteArguments::optionalInt(seasonNumber);
    episodeNumber_ = RouteArguments::optionalInt(episodeNumber);
    // `loading_` starts out true, so the first fetch has no change to announce; a later one does.
    if (!loading_) {
        loading_ = true;
        Q_EMIT sourcesChanged();
    }
    // The coroutine goes on after its task object is dropped, so nothing needs to keep it.
    [[maybe_unused]] auto task =
        fetchInto(this, bloc_, id, mediaType, seasonNumber_, episodeNumber_);
}

// The parameters are taken by value because they must live in the coroutine's frame across the
// wait; references to the caller's variables would dangle.
QCoro::Task<> DownloadSourcePicker::fetchInto(QPointer<DownloadSourcePicker> self,
                                              QPointer<DownloadsBloc> bloc, int id,
                                              QString mediaType, std::optional<int> season,
                                              std::optional<int> episode) {
    // Stays empty without a bloc or after a failure, and setSources() still runs then, which ends
    // the loading state.
    QList<DownloadSource> sources;
    if (bloc) {
        try {
            sources =
                co_await bloc->fetchAvailableSources(id, std::move(mediaType), season, episode);
        } catch (const std::exception& e) {
            qCWarning(lcDownloadSourcePicker).noquote() << "Fetching sources failed:" << e.what();
        }
    }
    // The sheet may have closed while the sources were on their way.
    if (self)
        self->setSources(std::move(sources));
}

// The fields are all updated before the first signal, so a handler sees a consistent picker.
// selectedSupplierChanged is sent even when the index was already 0, because `shownSources` is
// refreshed by that signal.
void DownloadSourcePicker::setSources(QList<DownloadSource> sources) {
    sources_ = std::move(sources);
    suppliers_ = suppliersOf(sources_);
    selectedSupplier_ = 0;
    loading_ = false;
    Q_EMIT sourcesChanged();
    Q_EMIT selectedSupplierChanged();
}

// The key must be built as DownloadsBloc builds it from the request. The supplier is not part of
// it, so the same quality label from another supplier counts as downloading too.
bool DownloadSourcePicker::isDownloading(int index) const {
    const QList<DownloadSource> list = shown();
    if (!bloc_ || index < 0 || index >= list.size())
        return false;
    return bloc_->activeDownloads().contains(
        DownloadKey::of(id_, list.at(index).qualityLabel(), seasonNumber_, episodeNumber_));
}

void DownloadSourcePicker::choose(int index, const QString& title, const QString& posterUrl,
                                  bool isSeries) {
    const QList<DownloadSource> list = shown();
    if (index < 0 || index >= list.size() || starting_)
        return;
    if (isDownloading(index)) {
        Q_EMIT alreadyDownloading();
        return;
    }
    const DownloadSource& source = list.at(index);
    // The request is filled in before the advertisement, so changing the supplier meanwhile does
    // not alter what gets downloaded.
    DownloadMovieRequested request{id_,
                                   downloadTitle(title, isSeries, seasonNumber_, episodeNumber_),
                                   posterUrl.isEmpty() ? std::nullopt
                                                       : std::optional<QString>(posterUrl),
                                   mediaType_,
                                   source.url,
                                   source.qualityLabel(),
                                   seasonNumber_,
                                   episodeNumber_};
    // Set before start() is called: without a gate the coroutine runs to its end inside that call
    // and clears the flag itself. While an advertisement runs, the flag makes further choices
    // return at once.
    starting_ = true;
    [[maybe_unused]] auto task = start(this, std::move(request));
}

QCoro::Task<> DownloadSourcePicker::start(QPointer<DownloadSourcePicker> self,
                                          DownloadMovieRequested request) {
    if (const AdGate& gate = adGate()) {
        QPointer<QQuickItem> context = self ? self->context_ : QPointer<QQuickItem>();
        try {
            co_await gate(context);
        } catch (const std::exception& e) {
            // A failed advertisement is logged and the download goes ahead.
            qCWarning(lcDownloadSourcePicker).noquote() << "The advertisement failed:" << e.what();
        }
    }
    // Closed while the advertisement ran: nothing starts.
    if (!self || !self->bloc_)
        co_return;
    self->starting_ = false;
    // A handler of downloadStarting may close the sheet and destroy the picker. The bloc is held
    // separately so that the request still reaches it, and `self` is tested again before the last
    // signal.
    QPointer<DownloadsBloc> bloc = self->bloc_;
    Q_EMIT self->downloadStarting();
    if (!DownloadNotificationService::notificationPermissionGranted())
        DownloadNotificationService::requestNotificationPermission();
    if (bloc)
        bloc->add(std::move(request));
    if (self)
        Q_EMIT self->downloadStarted();
}

// B, A, B gives B, A; a position in this list is what `selectedSupplier_` holds.
QStringList DownloadSourcePicker::suppliersOf(const QList<DownloadSource>& sources) {
    QStringList out;
    for (const DownloadSource& source : sources) {
        if (!out.contains(source.supplierName()))
            out.append(source.supplierName());
    }
    return out;
}

// The title stays outside the arg() template, so a "%1" inside a title is not replaced.
QString DownloadSourcePicker::downloadTitle(const QString& title, bool isSeries,
                                            std::optional<int> seasonNumber,
                                            std::optional<int> episodeNumber) {
    QString out = title.isEmpty() ? QStringLiteral("Untitled") : title;
    if (isSeries && seasonNumber && episodeNumber)
        out += QStringLiteral(" (S%1 E%2)").arg(*seasonNumber).arg(*episodeNumber);
    return out;
}

} // namespace tavelo
