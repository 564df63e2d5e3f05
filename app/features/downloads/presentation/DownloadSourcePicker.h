#pragma once

#include "downloads/data/DownloadSource.h"
#include "downloads/presentation/DownloadsBloc.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tavelo {

// The download source picker of one title or episode: fetches the whole-file sources once, groups
// them by supplier and starts the chosen one through the downloads controller. A sheet holds one
// for as long as it is open; a choice made while the advertisement runs is dropped when the sheet
// went meanwhile.
//
//     QML:  DownloadSourcePicker { id: picker; bloc: AppControllers.downloadsBloc; context: page }
//           picker.fetch(media.id, media.mediaType, season, episode)
//           picker.choose(index, media.title, media.posterUrl, isSeries)
class DownloadSourcePicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tavelo::DownloadsBloc* bloc READ bloc WRITE setBloc NOTIFY blocChanged)
    // The page: the advertisement opens over its window.
    Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY sourcesChanged)
    Q_PROPERTY(QStringList suppliers READ suppliers NOTIFY sourcesChanged)
    Q_PROPERTY(int sourceCount READ sourceCount NOTIFY sourcesChanged)
    Q_PROPERTY(int selectedSupplier READ selectedSupplier WRITE setSelectedSupplier NOTIFY
                   selectedSupplierChanged)
    // The sources of the selected supplier, in list order (DownloadSource values).
    Q_PROPERTY(QVariantList shownSources READ shownSources NOTIFY selectedSupplierChanged)

public:
    // Waits for the advertisement that may come before a download.
    using AdGate = std::function<QCoro::Task<>(QPointer<QQuickItem>)>;
    static void setAdGate(AdGate gate);

    explicit DownloadSourcePicker(QObject* parent = nullptr);

    DownloadsBloc* bloc() const { return bloc_; }
    void setBloc(DownloadsBloc* bloc);
    QQuickItem* context() const { return context_; }
    void setContext(QQuickItem* context);
    bool loading() const { return loading_; }
    QStringList suppliers() const { return suppliers_; }
    int sourceCount() const { return int(sources_.size()); }
    int selectedSupplier() const { return selectedSupplier_; }
    void setSelectedSupplier(int index);
    QVariantList shownSources() const;
    const QList<DownloadSource>& sources() const { return sources_; }

    // Fetches the sources of title `id` (season and episode as numbers, or null for a movie).
    Q_INVOKABLE void fetch(int id, const QString& mediaType, const QVariant& seasonNumber,
                           const QVariant& episodeNumber);
    // Takes `sources` as fetched (tests and fetch()).
    void setSources(QList<DownloadSource> sources);
    // Whether the shown source at `index` is already downloading.
    Q_INVOKABLE bool isDownloading(int index) const;
    // Starts the shown source at `index`. Already downloading: alreadyDownloading(). Otherwise,
    // after the advertisement and only while this picker still exists: downloadStarting() (the
    // sheet closes), the download request, then downloadStarted().
    Q_INVOKABLE void choose(int index, const QString& title, const QString& posterUrl,
                            bool isSeries);

    // The distinct supplier names in order of first appearance.
    static QStringList suppliersOf(const QList<DownloadSource>& sources);
    // "Dark (S2 E5)" for an episode of a series; the title alone otherwise; "Untitled" for none.
    static QString downloadTitle(const QString& title, bool isSeries,
                                 std::optional<int> seasonNumber, std::optional<int> episodeNumber);

Q_SIGNALS:
    void blocChanged();
    void contextChanged();
    void sourcesChanged();
    void selectedSupplierChanged();
    void alreadyDownloading();
    void downloadStarting();
    void downloadStarted();

private:
    QList<DownloadSource> shown() const;
    static QCoro::Task<> fetchInto(QPointer<DownloadSourcePicker> self,
                                   QPointer<DownloadsBloc> bloc, int id, QString mediaType,
                                   std::optional<int> season, std::optional<int> episode);
    static QCoro::Task<> start(QPointer<DownloadSourcePicker> self, DownloadMovieRequested request);

    QPointer<DownloadsBloc> bloc_;
    QPointer<QQuickItem> context_;
    bool loading_ = true;
    QList<DownloadSource> sources_;
    QStringList suppliers_;
    int selectedSupplier_ = 0;
    int id_ = 0;
    QString mediaType_;
    std::optional<int> seasonNumber_;
    std::optional<int> episodeNumber_;
    bool starting_ = false;
};

} // namespace tavelo
