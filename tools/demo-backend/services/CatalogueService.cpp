/*
 * Answers the catalogue's HTTP paths from one data set that is loaded once, when the routes are
 * mounted. List requests go through CatalogueQueries, which takes the request's parameters and
 * returns a body with its status; detail requests look up a record by the id in the path and hand
 * it to CatalogueJson. Both end in answer(), which picks the caching headers from the status.
 * Images go through images_ instead and set their own headers. The library tries routes in the
 * order they were added, so the catch-all under /3/ has to stay after the specific ones.
 */
#include "CatalogueService.h"

#include "CatalogueJson.h"
#include "CatalogueQueries.h"
#include "DemoContext.h"
#include "ServiceReply.h"

#include <QCryptographicHash>
#include <QJsonDocument>

namespace demo {

namespace {

// Lists change with the day's date windows; records and images far less often.
const QString kListCache = QStringLiteral("public, max-age=3600");
// Eight hours: 8 * 3600 = 28800 seconds.
const QString kRecordCache = QStringLiteral("public, max-age=28800");
// A year of 365 * 86400 = 31536000 seconds, because the picture behind one size and file name
// stays the same.
const QString kImageCache = QStringLiteral("public, max-age=31536000");

// The library keeps repeated keys side by side while the queries take one value per key, so
// page=2&page=5 comes out as page 2.
CatalogueQueries::Params paramsOf(const httplib::Request& req) {
    CatalogueQueries::Params params;
    for (const auto& [key, value] : req.params) {
        const QString k = QString::fromStdString(key);
        if (!params.contains(k)) // the first value wins, as on the real service
            params.insert(k, QString::fromStdString(value));
    }
    return params;
}

// A missing parameter reads as empty text and gives an empty list. Entries are not trimmed, and
// the contains() tests below compare whole entries, case included.
QStringList appended(const httplib::Request& req) {
    return QString::fromStdString(req.get_param_value("append_to_response"))
        .split(u',', Qt::SkipEmptyParts);
}

// cacheControl counts for status 200 alone. Callers can therefore pass the lifetime of a list
// without looking at the query's status first, and an error is not kept by the client.
void answer(httplib::Response& res, int status, const QJsonObject& body,
            const QString& cacheControl) {
    if (status == 200) {
        ServiceReply::json(res, QJsonDocument(body), status, cacheControl);
        // The lists follow the day's date windows.
        ServiceReply::setLastModified(res, QDateTime(QDate::currentDate(), QTime(0, 0)));
    } else {
        ServiceReply::json(res, QJsonDocument(body), status, QStringLiteral("no-store"));
    }
}

void notFound(httplib::Response& res, int code = 34) {
    // The empty cacheControl is never used, because both statuses chosen here differ from 200.
    answer(res, code == 22 ? 400 : 404, CatalogueJson::error(code), {});
}

// A path id: nothing for text that is not a positive number (the real service answers those
// with its "invalid id" error).
std::optional<int> idOf(const std::string& text) {
    bool ok = false;
    // toInt also clears ok for a number that does not fit an int, so 99999999999 is refused like
    // "abc"; 0 and -5 parse but fail the test for a positive number.
    const int id = QString::fromStdString(text).toInt(&ok);
    return ok && id > 0 ? std::optional<int>(id) : std::nullopt;
}

} // namespace

std::shared_ptr<const CatalogueData> CatalogueService::catalogue(const DemoContext& context) {
    // Concurrent callers wait for a single load, and a load that throws leaves the flag unset, so
    // the next call tries again. The date handed to the load is that of the first call.
    std::call_once(once_, [&] {
        data_ = CatalogueData::load(context.serviceDataDir(key()), QDate::currentDate());
    });
    return data_;
}

void CatalogueService::mount(httplib::Server& server, DemoContext& context) {
    // Loading here spares the first request the wait. The handlers that read the data copy this
    // shared pointer and so keep it alive; the image handler also captures this, so the service
    // must outlive the server's request handling.
    const std::shared_ptr<const CatalogueData> data = catalogue(context);

    server.Get(R"(/3/trending/(all|movie|tv|person)/(day|week))",
               [data](const httplib::Request& req, httplib::Response& res) {
                   // The first group is the kind and the second the window. Today is read per
                   // request, so a server left running past midnight asks for the new day.
                   const auto a = CatalogueQueries::trending(
                       *data, QString::fromStdString(req.matches[1]),
                       QString::fromStdString(req.matches[2]), paramsOf(req), QDate::currentDate());
                   answer(res, a.status, a.body, kListCache);
               });
    server.Get(
        R"(/3/discover/(movie|tv))", [data](const httplib::Request& req, httplib::Response& res) {
            const auto a = CatalogueQueries::discover(*data, paramsOf(req), req.matches[1] == "tv");
            answer(res, a.status, a.body, kListCache);
        });
    server.Get(R"(/3/search/(multi|movie|tv|person))", [data](const httplib::Request& req,
                                                              httplib::Response& res) {
        const auto a =
            CatalogueQueries::search(*data, QString::fromStdString(req.matches[1]), paramsOf(req));
        answer(res, a.status, a.body, kListCache);
    });
    server.Get(
        R"(/3/genre/(movie|tv)/list)", [data](const httplib::Request& req, httplib::Response& res) {
            // Genres are gathered from the titles themselves, so one that no title carries is
            // absent. Sorting the ids makes the order independent of the order of the titles.
            const bool series = req.matches[1] == "tv";
            QJsonArray genres;
            QList<int> ids;
            for (const CatalogueTitle& t : series ? data->series() : data->movies())
                for (const int id : t.genreIds)
                    if (!ids.contains(id))
                        ids.append(id);
            std::sort(ids.begin(), ids.end());
            for (const int id : ids)
                genres.append(QJsonObject{{"id", id}, {"name", data->genreName(id, series)}});
            answer(res, 200, QJsonObject{{"genres", genres}}, kRecordCache);
        });

    // The id group takes any text without a slash, so /3/movie/abc gets error 6 from here; a
    // digits-only pattern would let it fall to the catch-all, which answers 34. The optional last
    // group makes one handler serve both the details and the bare credits.
    server.Get(R"(/3/movie/([^/]+)(/credits)?)", [data](const httplib::Request& req,
                                                        httplib::Response& res) {
        const std::optional<int> id = idOf(req.matches[1]);
        const CatalogueTitle* movie = id ? data->movie(*id) : nullptr;
        // Two failures meet here: an id that idOf refused (6) and a valid id without a film (34).
        // Both go out with status 404.
        if (!movie)
            return notFound(res, id ? 34 : 6);
        if (req.matches[2].matched)
            return answer(res, 200, CatalogueJson::credits(*data, *movie), kRecordCache);
        answer(res, 200,
               CatalogueJson::movieDetails(*data, *movie, appended(req).contains("credits")),
               kRecordCache);
    });
    // A season address cannot end up here: the id group stops at a slash and the pattern must
    // match the whole path, so /3/tv/12/season/1 passes on to the next route.
    server.Get(
        R"(/3/tv/([^/]+)(/credits)?)", [data](const httplib::Request& req, httplib::Response& res) {
            const std::optional<int> id = idOf(req.matches[1]);
            const CatalogueTitle* series = id ? data->show(*id) : nullptr;
            if (!series)
                return notFound(res, id ? 34 : 6);
            if (req.matches[2].matched)
                return answer(res, 200, CatalogueJson::credits(*data, *series), kRecordCache);
            // Seasons are part of every series answer; "seasons" is not an append of its own.
            answer(res, 200,
                   CatalogueJson::seriesDetails(*data, *series, appended(req).contains("credits")),
                   kRecordCache);
        });
    server.Get(R"(/3/tv/([^/]+)/season/([^/]+))",
               [data](const httplib::Request& req, httplib::Response& res) {
                   const std::optional<int> id = idOf(req.matches[1]);
                   const CatalogueTitle* series = id ? data->show(*id) : nullptr;
                   if (!series)
                       return notFound(res, id ? 34 : 6);
                   // idOf is not used for the season because it refuses 0, which may be a real
                   // season number. A failed toInt also returns 0, so without the ok test in the
                   // loop "abc" would match a season 0.
                   bool ok = false;
                   const int number = QString::fromStdString(req.matches[2]).toInt(&ok);
                   for (const CatalogueSeason& season : series->seasons)
                       if (ok && season.number == number)
                           return answer(res, 200, CatalogueJson::season(*data, *series, season),
                                         kRecordCache);
                   notFound(res);
               });
    server.Get(R"(/3/person/([^/]+)(/combined_credits)?)", [data](const httplib::Request& req,
                                                                  httplib::Response& res) {
        const std::optional<int> id = idOf(req.matches[1]);
        const CataloguePerson* person = id ? data->person(*id) : nullptr;
        if (!person)
            return notFound(res, id ? 34 : 6);
        // The path suffix answers with the credits alone, while the append of the same name
        // answers with the person's record and asks for the credits inside it.
        if (req.matches[2].matched)
            return answer(res, 200, CatalogueJson::combinedCredits(*data, *person), kRecordCache);
        answer(res, 200,
               CatalogueJson::person(*data, *person, appended(req).contains("combined_credits")),
               kRecordCache);
    });
    // Any other catalogue path: the service's not-found body.
    server.Get(R"(/3/.*)", [](const httplib::Request&, httplib::Response& res) { notFound(res); });

    server.Get(R"(/t/p/([^/]+)/([^/]+))", [this, data](const httplib::Request& req,
                                                       httplib::Response& res) {
        const QString size = QString::fromStdString(req.matches[1]);
        // The lookup takes the name with its leading slash, which the route's group leaves out.
        const QString file = u'/' + QString::fromStdString(req.matches[2]);
        const CatalogueImage* image = data->image(file);
        const std::optional<CatalogueImages::Image> drawn =
            image ? images_.render(*image, size) : std::nullopt;
        // A file the catalogue does not know and a size for which nothing was drawn get the same
        // plain 404, without caching headers.
        if (!drawn) {
            res.status = 404;
            res.set_content("Not Found", "text/plain");
            return;
        }
        res.status = 200;
        // The length is passed because image bytes can contain zeros, which would end a C string
        // early. The library copies the bytes, so drawn may go away with this call.
        res.set_content(drawn->bytes.constData(), size_t(drawn->bytes.size()), drawn->contentType);
        res.set_header("Cache-Control", kImageCache.toStdString());
        // Images never change: a validator from what they show saves hashing the bytes.
        const QByteArray tag =
            QCryptographicHash::hash((size + file).toUtf8(), QCryptographicHash::Sha1).toHex();
        res.set_header("ETag", "\"" + tag.toStdString() + "\"");
        ServiceReply::setLastModified(res, QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC));
    });
}

} // namespace demo
