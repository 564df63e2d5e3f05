/*
 * Keeps the list of active faults and decides which one, if any, hits a request. A fault arrives
 * as JSON, is validated by Fault::fromJson(), stored by add() and used up by take(). Requests
 * arrive on several threads, so each access to the list holds the mutex. take() hands out a copy,
 * which lets the caller sleep or answer without holding the lock.
 */
#include "FaultTable.h"

#include <QSet>

namespace demo {

bool Fault::matches(const QString& requestService, const QString& requestPath) const {
    if (service != QLatin1String("*") && service != requestService)
        return false;
    if (path.endsWith(QLatin1Char('*')))
        return requestPath.startsWith(QStringView(path).chopped(1));
    return path == requestPath;
}

// Uses the keys fromJson() accepts. For a stored fault `count` is what remains, since take()
// lowers it in place.
QJsonObject Fault::toJson() const {
    return {{QStringLiteral("service"), service}, {QStringLiteral("path"), path},
            {QStringLiteral("status"), status},   {QStringLiteral("delayMs"), delayMs},
            {QStringLiteral("drop"), drop},       {QStringLiteral("malformed"), malformed},
            {QStringLiteral("count"), count}};
}

std::optional<Fault> Fault::fromJson(const QJsonObject& object, const QStringList& services,
                                     QString* error) {
    static const QSet<QString> known{QStringLiteral("service"), QStringLiteral("path"),
                                     QStringLiteral("status"),  QStringLiteral("delayMs"),
                                     QStringLiteral("drop"),    QStringLiteral("malformed"),
                                     QStringLiteral("count")};
    // Unknown keys are refused so that a misspelt "delayms" is reported instead of being silently
    // ignored.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!known.contains(it.key())) {
            *error = QStringLiteral("unknown key \"%1\"").arg(it.key());
            return std::nullopt;
        }
    }
    const auto integer = [&](const char* key, int fallback, int low, int high, bool* ok) -> int {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            return fallback;
        // The round trip through qint64 detects fractions: 503 passes, 503.5 comes back as 503 and
        // is refused. A string such as "503" already fails isDouble().
        const double number = value.toDouble(-1e18);
        if (!value.isDouble() || number != double(qint64(number)) || number < low ||
            number > high) {
            *error = QStringLiteral("\"%1\" must be an integer from %2 to %3")
                         .arg(QLatin1String(key))
                         .arg(low)
                         .arg(high);
            *ok = false;
            return fallback;
        }
        return int(number);
    };
    const auto boolean = [&](const char* key, bool* ok) -> bool {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            return false;
        if (!value.isBool()) {
            *error = QStringLiteral("\"%1\" must be true or false").arg(QLatin1String(key));
            *ok = false;
        }
        return value.toBool();
    };

    Fault fault;
    bool ok = true;
    // A missing or non-string path becomes empty and is refused by the path test below.
    fault.service = object.value(QStringLiteral("service")).toString();
    fault.path = object.value(QStringLiteral("path")).toString();
    fault.status = integer("status", 0, 0, 599, &ok);
    fault.delayMs = integer("delayMs", 0, 0, 120000, &ok);
    fault.count = integer("count", -1, -1, 1000000, &ok);
    fault.drop = boolean("drop", &ok);
    fault.malformed = boolean("malformed", &ok);
    // Checked after all fields are read, so with several bad values `error` describes the last
    // one.
    if (!ok)
        return std::nullopt;
    if (fault.service != QLatin1String("*") && !services.contains(fault.service)) {
        *error = QStringLiteral("\"service\" must be one of %1 or *").arg(services.join(", "));
        return std::nullopt;
    }
    if (!fault.path.startsWith(QLatin1Char('/')) && fault.path != QLatin1String("*")) {
        *error = QStringLiteral("\"path\" must start with / (or be *)");
        return std::nullopt;
    }
    // The range check lets 0 to 599 through; this removes 1 to 99 and leaves 0 as "no status".
    if (fault.status != 0 && fault.status < 100) {
        *error = QStringLiteral("\"status\" must be an HTTP status");
        return std::nullopt;
    }
    // take() counts down positive values only, so a 0 would act like -1 and never run out.
    if (fault.count == 0) {
        *error = QStringLiteral("\"count\" must be -1 or at least 1");
        return std::nullopt;
    }
    if (fault.status == 0 && fault.delayMs == 0 && !fault.drop && !fault.malformed) {
        *error = QStringLiteral("the fault does nothing: set status, delayMs, drop or malformed");
        return std::nullopt;
    }
    return fault;
}

void FaultTable::add(const Fault& fault) {
    const std::lock_guard lock(mutex_);
    faults_.push_back(fault);
}

void FaultTable::clear() {
    const std::lock_guard lock(mutex_);
    faults_.clear();
}

std::optional<Fault> FaultTable::take(const QString& service, const QString& path) {
    const std::lock_guard lock(mutex_);
    // Searches from the newest, so a fault added later overrides an older one that matches the
    // same request.
    for (auto it = faults_.rbegin(); it != faults_.rend(); ++it) {
        if (!it->matches(service, path))
            continue;
        // Copied before the count drops, because erase() may destroy the element.
        const Fault fired = *it;
        // A count of 2 goes to 1 on the first hit and to 0 on the second, which removes the fault;
        // -1 is never lowered. A reverse iterator's base() points one element further on, so
        // std::next() is needed to erase this one.
        if (it->count > 0 && --it->count == 0)
            faults_.erase(std::next(it).base());
        return fired;
    }
    return std::nullopt;
}

// Lists the oldest first, the reverse of the order in which take() searches.
QJsonArray FaultTable::toJson() const {
    const std::lock_guard lock(mutex_);
    QJsonArray list;
    for (const Fault& fault : faults_)
        list.append(fault.toJson());
    return list;
}

} // namespace demo
