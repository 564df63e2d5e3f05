#pragma once

#include "network/ApiResponse.h"
#include "network/CacheOptions.h"
#include "search/data/SearchRepository.h"
#include "services/Analytics.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <functional>

namespace tavelo::test {

// Answers search requests from a script, without a server: `answer` gives the body (or throws)
// for each URL asked for; every URL and its cache policy are recorded.
class FakeSearchCatalogue {
public:
    std::function<QJsonValue(const QString& url)> answer = [](const QString&) {
        return QJsonObject{{"results", QJsonArray{}}};
    };
    std::chrono::milliseconds delay{0};
    QStringList urls;
    QList<CacheOptions::Policy> policies;

    SearchRepository::Fetch fetch();
};

// One search entry: a film ("movie"), a series ("tv") or a person ("person").
QJsonObject entry(const QString& type, int id, const QString& name, bool withPicture = true,
                  const QString& date = QStringLiteral("2020-05-01"));
QJsonObject page(const QList<QJsonObject>& entries);

// Records the analytics events it is given.
class RecordingAnalytics : public Analytics {
public:
    QCoro::Task<> sendEvent(AnalyticsEvent event, AnalyticsDetails details) override;
    QList<QPair<AnalyticsEvent, QString>> events;
};

// The history box in a private folder for one test.
class HistoryBoxFixture {
public:
    HistoryBoxFixture();
    ~HistoryBoxFixture();

private:
    QTemporaryDir dir_;
};

} // namespace tavelo::test
