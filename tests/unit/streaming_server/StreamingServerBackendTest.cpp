// The web-player list against the demo backend: real TLS with the pinned certificate, the
// backend's list with a disabled entry, badges and priorities, and its failure scenario.
#include "DemoBackendSuite.h"
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "foundation/AppDirectory.h"
#include "network/ApiClient.h"
#include "streaming_server/data/StreamingServerRepository.h"

#include <gtest/gtest.h>

using namespace tavelo;
using test::DemoBackend;

namespace {

class StreamingServerBackend : public test::DemoBackendSuite {
protected:
    void SetUp() override { startFresh(); }
    void TearDown() override { AppConfig::reset(); }

    // A fresh response cache for each test.
    test::IsolatedHome home;
};

QStringList names(const QList<StreamingServer>& servers) {
    QStringList out;
    for (const StreamingServer& server : servers)
        out << server.name();
    return out;
}

} // namespace

TEST_F(StreamingServerBackend, ListsTheEnabledPlayersByPriority) {
    ApiClient client;
    StreamingServerRepository repository(client);
    const QList<StreamingServer> servers = test::runTask(repository.fetchServers());
    // Lumen Cast has no priority (0); Nova and Orbit share 2 in the backend's order; the
    // disabled Old Relay is dropped.
    EXPECT_EQ(names(servers), (QStringList{"Lumen Cast", "Zephyr Stream", "Nova Player",
                                           "Orbit Embed", "Saffron Screen"}));
    const StreamingServer& nova = servers[2];
    EXPECT_EQ(nova.badge(), "HD");
    EXPECT_EQ(servers[1].badge(), "");
    EXPECT_EQ(servers[1].query(), std::nullopt);
    const QString url = nova.embedUrl("movie", 550, std::nullopt, std::nullopt);
    EXPECT_EQ(url, backend().plainUrl("product") + "/embed/nova/movie/550?autoplay=1&lang=hi");

    const QList<QJsonObject> sent = backend().logLines("product", StreamingServerRepository::kPath);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value("scheme").toString(), "https");
    EXPECT_EQ(sent[0].value("method").toString(), "GET");

    // The answer's caching headers let the next fetch of this run come from the response cache.
    EXPECT_EQ(names(test::runTask(repository.fetchServers())), names(servers));
    EXPECT_EQ(backend().logLines("product", StreamingServerRepository::kPath).size(), 1);
}

TEST_F(StreamingServerBackend, FailuresGiveAnEmptyList) {
    ApiClient client;
    StreamingServerRepository repository(client);
    backend().setScenario(QStringLiteral("failures"));
    EXPECT_TRUE(test::runTask(repository.fetchServers()).isEmpty()) << "502 from the edge proxy";
    backend().setScenario(QStringLiteral("default"));
    backend().setFault({.service = "product",
                        .path = StreamingServerRepository::kPath,
                        .status = 200,
                        .malformed = true});
    EXPECT_TRUE(test::runTask(repository.fetchServers()).isEmpty()) << "a body that is not JSON";
    backend().setFault(
        {.service = "product", .path = StreamingServerRepository::kPath, .drop = true});
    EXPECT_TRUE(test::runTask(repository.fetchServers()).isEmpty()) << "dropped connection";
}
