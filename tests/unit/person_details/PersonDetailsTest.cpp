// The person page's repository and controller over the shared fixture of a real catalogue answer:
// which answers give a record, the states and texts of the controller, and the "All" list.
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "person_details/data/PersonDetailsRepository.h"
#include "person_details/presentation/PersonDetailsBloc.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tavelo;
using namespace tavelo::test;

namespace {

// Runs the person page's repository and controller without a network. The fixture gives the
// repository a coroutine that answers from the members status, body and fails, so a test sets
// these before it asks. Repository calls are run to their end with runTask; the controller is
// asked with request() and watched with waitFor until its status settles. The configuration with
// the base address is loaded before each test and reset after it.
class PersonDetailsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig::loadFromText(QStringLiteral("TMDB_BASE_URL=https://api.example/3\n"));
    }
    void TearDown() override { AppConfig::reset(); }

    // Every request gets `status` with `body`, or fails when `fails` is set.
    PersonDetailsRepository::Fetch fetch() {
        // The lambda keeps only the fixture's address and reads status, body and fails when a
        // request runs. That is why a test may change them after the repository is built.
        return [this](QString url) -> QCoro::Task<ApiResponse> {
            urls.append(url);
            // Thrown inside a coroutine, the exception is stored in the task and comes out where
            // the task is awaited, as a lost connection would.
            if (fails)
                throw std::runtime_error("Connection refused");
            co_return ApiResponse(status, QUrl(url), {}, body);
        };
    }

    int status = 200;
    QByteArray body = readFixture(QStringLiteral("tmdb/person_combined_credits.json"));
    bool fails = false;
    QStringList urls;
    // Declared after the members its fetch function reads, so it is destroyed before them.
    PersonDetailsRepository repository{fetch()};
};

QList<QString> datesOf(const QList<MediaListModel>& items) {
    QList<QString> out;
    // A credit without a date becomes an empty string, which keeps the positions equal to those in
    // the list and lets indexOf find the first undated one.
    for (const MediaListModel& item : items)
        out.append(item.releaseDate().value_or(QString()));
    return out;
}

} // namespace

TEST_F(PersonDetailsTest, AnswersWithABodyGiveTheRecordOthersGiveNone) {
    struct Case {
        const char* what;
        int status;
        QByteArray body;
        bool record;
    };
    // The loop below overwrites body, so the fixture's text is copied first for the cases that
    // need it.
    const QByteArray fixture = body;
    const Case cases[] = {
        {"200 with the record", 200, fixture, true},
        {"304 with the cached record", 304, fixture, true},
        {"204", 204, fixture, false},
        {"200 without a body", 200, QByteArray(), false},
        {"200 with a list", 200, QByteArray("[1, 2]"), false},
        {"200 with broken JSON", 200, QByteArray("{\"id\": "), false},
    };
    for (const Case& c : cases) {
        status = c.status;
        body = c.body;
        const auto person = runTask(repository.getPersonDetails(287));
        EXPECT_EQ(person.has_value(), c.record) << c.what;
        if (person) {
            EXPECT_EQ(person->name(), "Brad Pitt") << c.what;
        }
    }
    // The credits are asked for in the same request as the person, so one answer fills the whole
    // page.
    EXPECT_TRUE(urls.first().endsWith("/person/287?append_to_response=combined_credits"));
}

TEST_F(PersonDetailsTest, FailureIsNoRecordAndTheControllerSaysSo) {
    fails = true;
    // The thrown error does not leave the repository: the caller gets an empty optional, the same
    // as for an answer without a record.
    EXPECT_FALSE(runTask(repository.getPersonDetails(287)).has_value());

    PersonDetailsBloc bloc(repository);
    QList<LoadStatus> seen;
    // Connected before the request, so that the loading state is recorded too.
    QObject::connect(&bloc, &BlocBase::stateChanged, [&] { seen.append(bloc.status()); });
    bloc.request(287);
    ASSERT_TRUE(waitFor([&] { return bloc.status().isError(); }));
    EXPECT_TRUE(seen.first().isLoading());
    EXPECT_EQ(bloc.status().message(), "Failed to load cast details.");

    // "Retry" asks again and can succeed.
    fails = false;
    bloc.request(287);
    ASSERT_TRUE(waitFor([&] { return bloc.status().isLoaded(); }));
    EXPECT_EQ(bloc.person().name(), "Brad Pitt");
}

TEST_F(PersonDetailsTest, AllMergesFilmsAndSeriesNewestFirstUndatedLast) {
    PersonDetailsBloc bloc(repository);
    bloc.request(287);
    ASSERT_TRUE(waitFor([&] { return bloc.status().isLoaded(); }));
    const PersonDetailsModel person = bloc.person();
    ASSERT_FALSE(person.movieCredits().isEmpty());
    ASSERT_FALSE(person.tvCredits().isEmpty());

    const QList<MediaListModel>& all = bloc.allCredits()->items();
    EXPECT_EQ(all.size(), person.movieCredits().size() + person.tvCredits().size());
    const QList<QString> dates = datesOf(all);
    // Gives -1 when every credit has a date; the check in the loop then accepts any position.
    const qsizetype firstUndated = dates.indexOf(QString());
    for (qsizetype i = 1; i < dates.size(); ++i) {
        if (dates[i].isEmpty())
            continue;
        EXPECT_TRUE(firstUndated < 0 || i < firstUndated) << "a dated credit after an undated one";
        // Dates are compared as text, which is also their time order when they are written year
        // first. Equal dates may stand in either order.
        EXPECT_GE(dates[i - 1], dates[i]) << "at " << i;
    }
    // Films and series really are interleaved by date, not one block after the other.
    bool seriesBeforeAFilm = false;
    // A list of all films followed by all series would have no series directly before a film, so
    // one such pair is enough.
    for (qsizetype i = 1; i < all.size(); ++i)
        seriesBeforeAFilm |= all[i - 1].mediaType() == "tv" && all[i].mediaType() == "movie";
    EXPECT_TRUE(seriesBeforeAFilm);
    EXPECT_EQ(bloc.movieCredits()->rowCount(), person.movieCredits().size());
    EXPECT_EQ(bloc.tvCredits()->rowCount(), person.tvCredits().size());
}

TEST_F(PersonDetailsTest, MissingDepartmentReadsAsActingAndNoCreditsAreEmptyLists) {
    // The record holds nothing but an id and a name, so department, biography and credits all come
    // from the defaults.
    body = QJsonDocument(QJsonObject{{"id", 9}, {"name", "New Face"}}).toJson();
    PersonDetailsBloc bloc(repository);
    bloc.request(9);
    ASSERT_TRUE(waitFor([&] { return bloc.status().isLoaded(); }));
    EXPECT_EQ(bloc.person().knownForDepartment(), "Acting");
    EXPECT_EQ(bloc.knownFor()->rowCount(), 0);
    EXPECT_EQ(bloc.allCredits()->rowCount(), 0);
    EXPECT_TRUE(bloc.person().biography().isEmpty());
}
