#pragma once

#include <QString>
#include <QStringList>

namespace tavelo {

// One scraper server as the scraper backend lists it. `scraper` is the provider identifier: sent
// with source requests and the key of the display names the player shows.
struct ScraperServer {
    int id = 0;
    QString name{};
    QString scraper{};
    QString quality{};
    bool webSupport = false;
    QStringList types{};

    friend bool operator==(const ScraperServer&, const ScraperServer&) = default;
};

} // namespace tavelo
