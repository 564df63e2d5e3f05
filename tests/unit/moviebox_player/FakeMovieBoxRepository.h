#pragma once

#include "moviebox_player/data/MovieBoxStreamingRepository.h"

#include <QObject>
#include <QPointer>
#include <optional>
#include <qcoro/qcorosignal.h>

namespace tavelo::test {

// Answers the controller from fixed lists. With `holdStreams` set, getStreams waits until
// release() is called, so a test can overtake an initialisation that is still waiting.
class FakeMovieBoxRepository : public QObject, public MovieBoxStreamingRepository {
    Q_OBJECT
public:
    QList<MovieBoxSource> streams;
    QList<SubtitleSource> subtitles;
    QMap<int, int> counts;
    // What the link check keeps; every stream when unset.
    std::optional<QList<MovieBoxSource>> playable;
    bool holdStreams = false;
    int countRequests = 0;

    void release() { Q_EMIT released(); }

    QCoro::Task<QList<MovieBoxSource>> getStreams(int, QString, std::optional<int>,
                                                  std::optional<int>) override {
        const QList<MovieBoxSource> answer = streams;
        if (holdStreams)
            co_await qCoro(this, &FakeMovieBoxRepository::released);
        co_return answer;
    }
    QCoro::Task<QList<SubtitleSource>> getSubtitles(int, QString, std::optional<int>,
                                                    std::optional<int>) override {
        co_return subtitles;
    }
    QCoro::Task<QList<MovieBoxSource>> filterPlayableSources(QList<MovieBoxSource> in) override {
        co_return playable.value_or(in);
    }
    QCoro::Task<QMap<int, int>> getSeasonEpisodeCounts(int) override {
        ++countRequests;
        co_return counts;
    }

Q_SIGNALS:
    void released();
};

} // namespace tavelo::test
