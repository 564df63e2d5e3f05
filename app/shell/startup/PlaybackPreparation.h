#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QQmlComponent;
class QQmlEngine;
class QThread;

namespace tavelo {

// What the first frame does not need but the first play does: libmpv (with FFmpeg and the rest it
// brings) loaded on a worker thread, then the players' pages compiled in the background of the
// event loop and kept, so that the first play of a run only creates its page, as later ones do.
class PlaybackPreparation : public QObject {
    Q_OBJECT
public:
    explicit PlaybackPreparation(QQmlEngine* engine, QObject* parent = nullptr);
    ~PlaybackPreparation() override; // waits for a load under way

    void start();
    bool isReady() const { return ready_; }

Q_SIGNALS:
    // libmpv cannot be loaded or speaks another client API (its banner is printed).
    void failed(const QString& what);
    // The library is loaded and every player page compiled (or failed to; the page reports that).
    void readied();

private:
    void onLibraryLoaded();
    void onPageSettled();

    QQmlEngine* engine_;
    std::unique_ptr<QThread> loader_;
    std::vector<std::unique_ptr<QQmlComponent>> pages_;
    QElapsedTimer clock_;
    int pending_ = 0;
    bool ready_ = false;
};

} // namespace tavelo
