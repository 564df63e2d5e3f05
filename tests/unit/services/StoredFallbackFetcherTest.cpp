// The product backend's list with its stored copy, against the demo backend's flag list: what
// answers, what is stored, and what is logged in each case.
#include "network/StoredFallbackFetcher.h"
#include "DemoBackendSuite.h"
#include "ServicesTestSupport.h"
#include "feature_flag/data/FeatureFlagModel.h"
#include "foundation/Logging.h"
#include "network/ApiClient.h"
#include "storage/Box.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"

#include <gtest/gtest.h>

using namespace tavelo;
using test::DemoBackend;

namespace {

const QString kFlags = QStringLiteral("/api/app/feature-flags");
const QString kStoreKey = QStringLiteral("test_list");

QStringList keys(const QList<FeatureFlagModel>& flags) {
    QStringList out;
    for (const FeatureFlagModel& flag : flags)
        out << flag.key;
    return out;
}

// A message handler is a plain function pointer and can hold no state, so the captured lines live
// in a static behind this function.
QStringList& captured() {
    static QStringList messages;
    return messages;
}
Q_LOGGING_CATEGORY(lcTestList, "tavelo.services.TestList")

// The fetcher's lines, as the app writes them.
void capture(QtMsgType, const QMessageLogContext& context, const QString& message) {
    // Lines of other categories are left out, since the test compares the number of lines. Tagging
    // turns the category into the prefix [TestList] that the cases expect.
    if (qstrcmp(context.category, "tavelo.services.TestList") == 0)
        captured() << LogTags::tagged(context.category, message);
}

class StoredFallbackFetcherTest : public test::DemoBackendSuite {
protected:
    void SetUp() override {
        backend().clearFaults();
        backend().setScenario(QStringLiteral("default"));
        backend().loadConfig();
    }

    // Without caching, each case asks the backend instead of getting the answer of the case
    // before. The box is a parameter because one case names a box that is not open.
    static StoredFallbackFetcher fetcher(const QString& box) {
        return StoredFallbackFetcher({.log = lcTestList,
                                      .path = kFlags,
                                      .cache = CacheOptions::noCache(),
                                      .listKey = "features",
                                      .boxName = box,
                                      .storeKey = kStoreKey,
                                      .itemsNoun = QStringLiteral("test entries")});
    }

    test::ServicesEnvironment environment;
    test::StartupBoxes boxes;
};

} // namespace

TEST_F(StoredFallbackFetcherTest, FreshAnswerElseStoredCopyElseNothing) {
    const QStringList published{"show_ads", "server_1_player", "server_2_player", "media_download",
                                "live_sports_banner"};
    // from_store is not among the published keys, so the keys returned show whether the copy or
    // the backend answered.
    const QVariant older = QVariantList{QVariantMap{{"key", "from_store"}, {"enabled", true}}};
    const QString flagBox = BoxNames::featureFlags;
    const QString fetchFailed =
        QStringLiteral("[TestList] Network fetch failed, using the local copy: ");
    const QString unreadable = QStringLiteral("[TestList] Could not read the local copy: ");
    struct Case {
        const char* what;
        QString scenario;
        std::optional<DemoBackend::Fault> fault; // on the flag list
        QString box;
        QVariant stored; // null: nothing stored
        QStringList expected;
        bool storesAnswer;  // else the stored copy stays as it was
        QStringList logged; // each line starts so, in this order
    };
    // The number of log lines follows the path taken. With the string "not a list" stored, the
    // fetch fails and logs once, then reading the copy fails and logs again: two lines and an
    // empty result. With nothing stored, the missing copy logs nothing and one line is left. An
    // answer of status 200 without success has a line of its own, distinct from a failed fetch.
    const Case cases[] = {
        {"a fresh answer replaces the copy", "default", {}, flagBox, older, published, true, {}},
        {"a fresh answer with nothing stored", "default", {}, flagBox, {}, published, true, {}},
        {"a failed write still answers",
         "default",
         {},
         "not_open_box",
         {},
         published,
         false,
         {"[TestList] Could not store the test entries: "}},
        {"success false: the copy",
         "default",
         DemoBackend::Fault{.service = "product", .path = kFlags, .status = 200},
         flagBox,
         older,
         {"from_store"},
         false,
         {"[TestList] The backend did not answer with success, using the local copy"}},
        {"an error status: the copy",
         "failures",
         {},
         flagBox,
         older,
         {"from_store"},
         false,
         {fetchFailed}},
        {"a list that does not parse: the copy",
         "flag_wrong_type",
         {},
         flagBox,
         older,
         {"from_store"},
         false,
         {fetchFailed}},
        {"a dropped connection: the copy",
         "default",
         DemoBackend::Fault{.service = "product", .path = kFlags, .drop = true},
         flagBox,
         older,
         {"from_store"},
         false,
         {fetchFailed}},
        {"a body that is not JSON, nothing stored: nothing",
         "default",
         DemoBackend::Fault{.service = "product", .path = kFlags, .status = 200, .malformed = true},
         flagBox,
         {},
         {},
         false,
         {fetchFailed}},
        {"a copy that is not a list: nothing",
         "failures",
         {},
         flagBox,
         QStringLiteral("not a list"),
         {},
         false,
         {fetchFailed, unreadable}},
        {"a copy with a bad element: nothing",
         "failures",
         {},
         flagBox,
         QVariantList{QVariantMap{{"key", "a"}, {"enabled", "yes"}}},
         {},
         false,
         {fetchFailed, unreadable}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend().setScenario(c.scenario);
        backend().clearFaults();
        if (c.fault)
            backend().setFault(*c.fault);
        // The flag box is watched even in the case that names another box: that one is not open,
        // and the unchanged value here shows that the answer did not land in the flag box instead.
        Box& box = Boxes::box(flagBox);
        // The cases share this box and key, so one with nothing stored has to remove what the
        // round before left.
        if (c.stored.isNull())
            box.remove(kStoreKey);
        else
            box.put(kStoreKey, c.stored);
        const QVariant before = box.get(kStoreKey);

        ApiClient client;
        captured().clear();
        const auto previous = qInstallMessageHandler(capture);
        // The fetcher is a temporary that lives until the end of this full expression, and runTask
        // finishes the task within it. Split into two statements, the task could outlive its
        // fetcher.
        const QList<FeatureFlagModel> flags =
            test::runTask(fetcher(c.box).fetch(client, &FeatureFlagModel::listFromJson));
        // Put back before the checks: a failing ASSERT returns from the test at once and would
        // otherwise leave the handler installed for later tests.
        qInstallMessageHandler(previous);

        EXPECT_EQ(keys(flags), c.expected);
        const QVariant after = box.get(kStoreKey);
        if (c.storesAnswer) {
            ASSERT_EQ(after.toList().size(), published.size());
            EXPECT_EQ(after.toList()[0].toMap().value("name").toString(),
                      QStringLiteral("Show sponsor pages"))
                << "the list is stored as received";
        } else {
            EXPECT_EQ(after, before);
        }
        // Equal counts make an unexpected extra line fail and keep the index in range in the loop
        // below.
        ASSERT_EQ(captured().size(), c.logged.size()) << captured().join('\n').toStdString();
        // Just the start is compared, because a prefix ending in a colon is followed by the text
        // of the particular error.
        for (qsizetype i = 0; i < c.logged.size(); ++i)
            EXPECT_TRUE(captured()[i].startsWith(c.logged[i])) << captured()[i].toStdString();
    }
}
