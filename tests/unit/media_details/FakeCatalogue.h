#pragma once

#include "media_details/data/MediaDetailsRepository.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <vector>

namespace tavelo::test {

// Answers the repository's GETs from a script, without a server: the first rule whose fragment
// occurs in the URL answers, after its delay. Every URL asked for is recorded.
class FakeCatalogue {
public:
    struct Rule {
        QString fragment;
        QJsonValue body;
        std::chrono::milliseconds delay{0};
        bool fails = false;
    };

    void on(QString fragment, QJsonValue body, std::chrono::milliseconds delay = {}) {
        rules.push_back({std::move(fragment), std::move(body), delay, false});
    }
    void failOn(QString fragment, std::chrono::milliseconds delay = {}) {
        rules.push_back({std::move(fragment), {}, delay, true});
    }
    QStringList requestsMatching(const QString& fragment) const {
        return requested.filter(fragment);
    }

    MediaDetailsRepository::JsonFetch fetch();

    std::vector<Rule> rules;
    QStringList requested;
};

// Small catalogue answers.
QJsonObject movieJson(int id, const QString& title, QList<int> genres, QList<int> castIds);
QJsonObject seriesJson(int id, const QString& name, QList<int> seasonNumbers, QList<int> castIds);
QJsonObject seasonJson(int season, int episodes);
QJsonObject resultsJson(QList<int> ids);

} // namespace tavelo::test
