// Rules of the app services that need no server: flag and link records, the installation
// identifier and event bodies, link choice, version comparison and the share texts.
#include "ServicesTestSupport.h"
#include "ad_manager/data/AdLinkModel.h"
#include "ad_manager/data/AdRepository.h"
#include "ad_manager/presentation/AdCubit.h"
#include "ad_manager/presentation/LinuxAdViewer.h"
#include "analytics/data/AnalyticsApiService.h"
#include "analytics/data/AnalyticsRepository.h"
#include "feature_flag/data/FeatureFlagModel.h"
#include "feature_flag/data/FeatureFlagRepository.h"
#include "network/ApiClient.h"
#include "sharing/AppShareService.h"
#include "storage/Box.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"
#include "version_manager/data/AppVersionModel.h"
#include "version_manager/data/VersionManagerService.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tavelo;

namespace {
// Text that is not a JSON array gives an empty array without complaint, so a typing mistake in a
// test's text shows up as missing elements.
QJsonArray jsonArray(const char* text) {
    return QJsonDocument::fromJson(QByteArray(text)).array();
}
} // namespace

TEST(FeatureFlagModel, DefaultsWrongTypesAndDuplicateKeys) {
    const QList<FeatureFlagModel> flags = FeatureFlagModel::listFromJson(jsonArray(
        R"([{"_id":"1","key":"show_ads","name":"Ads","description":null,"enabled":true},
            {"key":"media_download"},
            {"key":"show_ads","enabled":false}])"));
    ASSERT_EQ(flags.size(), 3);
    // This element has a key and nothing else: the identifier falls back to empty and the flag to
    // off.
    EXPECT_EQ(flags[1], (FeatureFlagModel{QString(), QStringLiteral("media_download"), false}));

    const QHash<QString, bool> map = FeatureFlagModel::toMap(flags);
    EXPECT_EQ(map.size(), 2);
    // The fallback passed here is true, so the check fails if the key is missing as well as if the
    // first element won.
    EXPECT_FALSE(map.value(QStringLiteral("show_ads"), true)) << "the later element decides";

    // One bad element fails the whole list, including the fields nobody uses.
    for (const char* bad : {R"([{"key":"show_ads","enabled":true},{"key":"a","enabled":"true"}])",
                            R"([{"key":"a","enabled":1}])", R"([{"key":"a","name":5}])",
                            R"([{"key":7}])", R"([true])"}) {
        // The cases are a flag given as text, a flag given as a number, a name and a key given as
        // numbers, and an element that is no object. The first list starts with a good element,
        // which must not be returned on its own.
        EXPECT_THROW(FeatureFlagModel::listFromJson(jsonArray(bad)), JsonReadError) << bad;
    }
}

TEST(FeatureFlagRepository, LocalCopyRoundTripsAndUnreadableCopiesGiveNothing) {
    test::StartupBoxes boxes;
    EXPECT_TRUE(FeatureFlagRepository::getLocalCachedFlags().isEmpty()) << "nothing stored yet";

    Box& box = Boxes::box(BoxNames::featureFlags);
    // The nested "extra" is a field the model does not know; it must survive storage without
    // making the record unreadable.
    box.put(FeatureFlagRepository::kCacheKey,
            jsonArray(R"([{"_id":"f1","key":"server_2_player","enabled":false,"extra":{"a":1}}])"));
    // Closing and opening the box again makes the read below come from what was stored. The box is
    // fetched by name from here on, since the earlier reference belongs to the time before the
    // reopening.
    boxes.reopen();
    const QList<FeatureFlagModel> flags = FeatureFlagRepository::getLocalCachedFlags();
    ASSERT_EQ(flags.size(), 1);
    EXPECT_EQ(flags[0],
              (FeatureFlagModel{QStringLiteral("f1"), QStringLiteral("server_2_player"), false}));

    // Three ways to be unreadable: no list at all, a list with a number in it, and a record whose
    // flag is text. Each must give an empty list and not an exception.
    for (const QVariant& unreadable :
         {QVariant(QStringLiteral("not a list")), QVariant(QVariantList{QVariant(3)}),
          QVariant(
              QVariantList{QVariantMap{{QStringLiteral("enabled"), QStringLiteral("yes")}}})}) {
        Boxes::box(BoxNames::featureFlags).put(FeatureFlagRepository::kCacheKey, unreadable);
        EXPECT_TRUE(FeatureFlagRepository::getLocalCachedFlags().isEmpty())
            << unreadable.toString().toStdString();
    }
}

TEST(Analytics, InstallationIdentifierAndEventBody) {
    // The prefix is followed by the time in milliseconds, at least thirteen digits, and then 32
    // lowercase hexadecimal digits.
    const QRegularExpression format(QStringLiteral("^tav_(\\d{13,})_([0-9a-f]{32})$"));
    const QString a = AnalyticsRepository::newInstallationId();
    const QString b = AnalyticsRepository::newInstallationId();
    const auto match = format.match(a);
    ASSERT_TRUE(match.hasMatch()) << a.toStdString();
    // The time part must lie within a minute of now, which also shows that it counts milliseconds
    // and not seconds.
    EXPECT_NEAR(double(match.captured(1).toLongLong()), double(QDateTime::currentMSecsSinceEpoch()),
                60000.0);
    // Compares the random parts alone, because two identifiers made in the same millisecond share
    // the time part.
    EXPECT_NE(format.match(b).captured(2), match.captured(2)) << "fresh randomness each time";

    // The first argument is the app version. It is empty here, as are the query and the fields
    // left unset, so just the identifier and the event remain.
    const QJsonObject minimal = AnalyticsApiService::buildBody(
        {}, AnalyticsEvent::search, QStringLiteral("tav_1_ab"), {.query = QString()});
    EXPECT_EQ(minimal, (QJsonObject{{"installationId", "tav_1_ab"}, {"event", "search"}}))
        << "empty texts (the query and the version among them) are left out";

    const QJsonObject full = AnalyticsApiService::buildBody(
        QStringLiteral("1.1.5"), AnalyticsEvent::playStart, QStringLiteral("tav_1_ab"),
        {.mediaId = QStringLiteral("550"),
         .mediaType = QStringLiteral("movie"),
         .query = QStringLiteral("q"),
         .serverId = QStringLiteral("srv")});
    EXPECT_EQ(full, (QJsonObject{{"installationId", "tav_1_ab"},
                                 {"event", "play_start"},
                                 {"mediaId", "550"},
                                 {"mediaType", "movie"},
                                 {"query", "q"},
                                 {"serverId", "srv"},
                                 {"appVersion", "1.1.5"}}));

    // These names are what the server receives, so renaming an enumerator must not change them.
    const std::pair<AnalyticsEvent, const char*> names[] = {
        {AnalyticsEvent::appOpen, "app_open"},
        {AnalyticsEvent::search, "search"},
        {AnalyticsEvent::mediaView, "media_view"},
        {AnalyticsEvent::playStart, "play_start"},
        {AnalyticsEvent::playError, "play_error"}};
    for (const auto& [event, wire] : names)
        EXPECT_EQ(analyticsWireName(event), QLatin1String(wire));
}

TEST(AdLinkModel, DefaultsAndSevenKeys) {
    const QList<AdLinkModel> ads =
        AdLinkModel::listFromJson(jsonArray(R"([{"url":"https://a.example"}])"));
    ASSERT_EQ(ads.size(), 1);
    // The record gives nothing but an address, so these are the defaults: enabled, priority 0,
    // weight 1.
    EXPECT_TRUE(ads[0].enabled);
    EXPECT_EQ(ads[0].priority, 0);
    EXPECT_EQ(ads[0].weight, 1);
    EXPECT_EQ(ads[0].toJson().keys().size(), 7);
    // Writing a record and reading it back must give an equal one, so no field may be lost or
    // change its type on the way.
    EXPECT_EQ(AdLinkModel::fromJson(JsonReader(ads[0].toJson())), ads[0]);
    // No value is converted: a number given as text is refused, and so is 1.5, because a priority
    // must be whole.
    for (const char* bad : {R"([{"priority":"1"}])", R"([{"enabled":"yes"}])",
                            R"([{"priority":1.5}])", R"([{"url":5}])"})
        EXPECT_THROW(AdLinkModel::listFromJson(jsonArray(bad)), JsonReadError) << bad;
}

TEST(LinuxAdViewer, ChoosesTheFirstRealWebAddress) {
    struct Case {
        QStringList urls;
        const char* chosen; // "" = nothing
    };
    const Case cases[] = {
        {{QStringLiteral("  https://ads.example/a?x=1 \n")}, "https://ads.example/a?x=1"},
        {{QStringLiteral("javascript:alert(1)"), QStringLiteral("file:///etc/passwd"),
          QStringLiteral("ftp://ads.example/"), QStringLiteral("intent://x"),
          QStringLiteral("http://second.example/")},
         "http://second.example/"},
        {{QStringLiteral("https:///nohost"), QStringLiteral("http://"), QStringLiteral("   "),
          QString(), QStringLiteral("not a url"), QStringLiteral("HTTPS://Upper.Example/p")},
         "https://upper.example/p"},
        {{QStringLiteral("mailto:a@b.example"), QStringLiteral("/relative/path")}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        const std::optional<QUrl> url = LinuxAdViewer::chooseUrl(c.urls);
        // No choice is turned into an empty text, which matches the empty `chosen` of the last two
        // cases.
        EXPECT_EQ(url ? url->toString() : QString(), QLatin1String(c.chosen))
            << c.urls.join('|').toStdString();
    }
}

TEST(AdCubit, StoredLinksApplyAtOnceLowestPriorityFirst) {
    test::StartupBoxes boxes;
    // Stored before the cubit is built, because the cubit has to offer these links straight after
    // construction without a fetch.
    Boxes::box(BoxNames::adLinks).put(AdRepository::kCacheKey, jsonArray(R"([
            {"_id":"a","url":"https://five.example","priority":5},
            {"_id":"b","url":"https://one.example","priority":1},
            {"_id":"c","url":"https://off.example","priority":0,"enabled":false},
            {"_id":"d","url":"https://three.example","priority":3},
            {"_id":"e","url":"https://one-too.example","priority":1}])"));
    AdRepository repository(nullptr); // never fetches here
    const AdCubit cubit(repository);
    // The state keeps all five links, the disabled one included; the filtering happens in
    // getActiveAdUrls().
    EXPECT_EQ(cubit.state().size(), 5);
    // The disabled link is left out although its priority 0 is the lowest. The two links with
    // priority 1 keep their stored order, so "b" comes before "e", followed by priorities 3 and 5.
    EXPECT_EQ(cubit.getActiveAdUrls(),
              (QStringList{"https://one.example", "https://one-too.example",
                           "https://three.example", "https://five.example"}));
}

TEST(VersionManagerService, CandidateAndNumericComparison) {
    struct Newer {
        const char* remote;
        const char* current;
        bool newer;
    };
    const Newer cases[] = {
        {"1.1.10", "1.1.5", true},      {"1.1.5", "1.1.5", false},  {"1.1.5.0", "1.1.5", false},
        {"1.1.5", "1.1.5.0", false},    {"1.2", "1.1.9", true},     {"2", "1.9.9", true},
        {"1.1.4", "1.1.5", false},      {"1.1.5.1", "1.1.5", true}, {"1.x.9", "1.0.5", true},
        {"1.1.5-beta", "1.1.4", false}, {"", "1.1.5", false},       {"10.0.0", "9.99.99", true},
    };
    for (const Newer& c : cases)
        EXPECT_EQ(VersionManagerService::isVersionNewer(QLatin1String(c.remote),
                                                        QLatin1String(c.current)),
                  c.newer)
            << c.remote << " vs " << c.current;

    // Fills in the two fields the choice depends on and leaves the rest at their defaults.
    const auto version = [](const char* v, bool latest) {
        AppVersionModel m;
        m.version = QLatin1String(v);
        m.latest = latest;
        return m;
    };
    // The latest mark outweighs the position in the list: the second entry is chosen over the
    // unmarked first.
    EXPECT_EQ(
        VersionManagerService::pickCandidate({version("1.1.6", false), version("1.2.0", true)})
            ->version,
        QStringLiteral("1.2.0"));
    EXPECT_EQ(
        VersionManagerService::pickCandidate({version("1.1.6", false), version("9.0.0", false)})
            ->version,
        QStringLiteral("1.1.6"))
        << "without a latest mark the first one counts, even when a later one is higher";
    // With two marks the first marked entry wins; the version numbers are not compared, or 1.4
    // would be chosen.
    EXPECT_EQ(
        VersionManagerService::pickCandidate({version("1.3", true), version("1.4", true)})->version,
        QStringLiteral("1.3"));
    // An empty list gives no candidate, so a caller has to check the result before using it.
    EXPECT_FALSE(VersionManagerService::pickCandidate({}));

    // An empty object is still a readable record: every field has a default. A field that is
    // present with the wrong type throws instead, as the two checks below show.
    const AppVersionModel defaults = AppVersionModel::fromJson(JsonReader(QJsonObject{}));
    EXPECT_EQ(defaults.version, QStringLiteral("1.0.0"));
    EXPECT_FALSE(defaults.forceUpdate);
    EXPECT_THROW(AppVersionModel::fromJson(JsonReader(QJsonObject{{"minimumSupported", "1.0"}})),
                 JsonReadError);
    EXPECT_THROW(AppVersionModel::fromJson(JsonReader(QJsonObject{{"version", 1.2}})),
                 JsonReadError);
}

TEST(AppShareService, FiveTemplatesOneSubjectAndTheClipboard) {
    const QString web = AppShareService::productWebUrl();
    EXPECT_EQ(web, AppShareService::kDefaultProductWebUrl) << "no configuration loaded";
    const QStringList texts = AppShareService::templates(web);
    ASSERT_EQ(texts.size(), 5);
    // The address is checked at its place in each text, since the texts differ in what follows it.
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral("Check it out here: ") + web));
    EXPECT_TRUE(texts[1].endsWith(web + QStringLiteral(" ✨")));
    EXPECT_TRUE(texts[2].endsWith(web + QStringLiteral(" 🚀")));
    EXPECT_TRUE(texts[3].endsWith(web + QStringLiteral(" 🎬")));
    EXPECT_TRUE(
        texts[4].startsWith(QStringLiteral("All your favorite cinema, right in your pocket.")));
    EXPECT_EQ(AppShareService::kSubject, QStringLiteral("Check out Tavelo!"));

    // Every call draws afresh: over many calls every text comes up, and only these texts.
    QSet<QString> seen;
    // Stops as soon as all five texts have been seen. If they are drawn evenly, the chance of
    // missing one in 400 draws is far below anything that could happen in practice.
    for (int i = 0; i < 400 && seen.size() < 5; ++i) {
        const QString picked = AppShareService::pickTemplate();
        ASSERT_TRUE(texts.contains(picked));
        seen.insert(picked);
    }
    EXPECT_EQ(seen.size(), 5);

    // The spy must be attached before the call, because the signal is expected by the time
    // shareApp() returns.
    QSignalSpy shared(AppShareService::instance(), &AppShareService::shared);
    AppShareService::instance()->shareApp();
    ASSERT_EQ(shared.count(), 1);
    EXPECT_EQ(shared[0][0].toString(), QStringLiteral("Check out Tavelo!"));
    const QString text = shared[0][1].toString();
    EXPECT_TRUE(texts.contains(text));
    // The clipboard must hold the very text that was announced, so one draw has to serve both; a
    // second draw could give a different text.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);

    const QUrl mail =
        AppShareService::mailtoUrl(AppShareService::kSubject, QStringLiteral("a & b=c"));
    // The "&" and "=" inside the body must be encoded, or a mail program would read "b" as a
    // further field. Spaces become %20 and not "+", which a mailto address would show as a plus
    // sign.
    EXPECT_EQ(mail.toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:?subject=Check%20out%20Tavelo%21&body=a%20%26%20b%3Dc"));
}
