#pragma once

#include "downloads/presentation/DownloadsBloc.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// The storage manager sheet's figures and clean-ups: the size of the app cache and of the
// downloaded media, both walked on a worker thread when the sheet opens and after each clearing.
// Results that arrive after the sheet went are dropped.
//
//     QML:  StorageManager { id: storage; bloc: AppControllers.downloadsBloc }
//           storage.recompute()   storage.clearCache()   storage.clearDownloads()
class StorageManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tavelo::DownloadsBloc* bloc READ bloc WRITE setBloc NOTIFY blocChanged)
    Q_PROPERTY(double cacheBytes READ cacheBytes NOTIFY figuresChanged)
    Q_PROPERTY(double downloadBytes READ downloadBytes NOTIFY figuresChanged)
    Q_PROPERTY(QString cacheText READ cacheText NOTIFY figuresChanged)
    Q_PROPERTY(QString downloadText READ downloadText NOTIFY figuresChanged)
    Q_PROPERTY(bool isCalculating READ isCalculating NOTIFY figuresChanged)
    // Set while "Delete All" runs.
    Q_PROPERTY(bool deleting READ deleting NOTIFY deletingChanged)

public:
    explicit StorageManager(QObject* parent = nullptr);

    DownloadsBloc* bloc() const { return bloc_; }
    void setBloc(DownloadsBloc* bloc);
    double cacheBytes() const { return double(cacheBytes_); }
    double downloadBytes() const { return double(downloadBytes_); }
    QString cacheText() const;
    QString downloadText() const;
    bool isCalculating() const { return calculating_; }
    bool deleting() const { return deleting_; }

    // The folders measured and cleared; by default the app's own (tests point them elsewhere).
    void setDirectories(QStringList cacheDirectories, QString documentsDirectory);

    Q_INVOKABLE void recompute();
    // Deletes the cache folders' files, then recomputes and reports cacheCleared().
    Q_INVOKABLE void clearCache();
    // Deletes every saved download through the controller and clears the download folders, then
    // reloads the controller, recomputes and reports downloadsCleared().
    Q_INVOKABLE void clearDownloads();

Q_SIGNALS:
    void blocChanged();
    void figuresChanged();
    void deletingChanged();
    void cacheCleared();
    void downloadsCleared();

private:
    // Runs `work` on a worker thread, then `done` here while this object exists.
    template <typename Work, typename Done> void runOffThread(Work work, Done done);

    QPointer<DownloadsBloc> bloc_;
    QStringList cacheDirectories_;
    QString documentsDirectory_;
    qint64 cacheBytes_ = 0;
    qint64 downloadBytes_ = 0;
    bool calculating_ = false;
    bool deleting_ = false;
    int generation_ = 0;
};

} // namespace tavelo
