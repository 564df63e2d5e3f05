// Image requests through ImageNetworkManager against an HTTPS server that keeps idle connections
// open for long and, like many servers, does not answer a pipelined request that reached its TLS
// buffer together with the one before it. QML's image loader asks for pipelining on every image;
// a burst of such requests must all be answered without waiting for the server to give up on a
// connection.
#include "network/ImageNetworkManager.h"
#include "DemoBackendSuite.h"
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "network/CertificatePinCheck.h"
#include "network/TlsTrust.h"

#include <QDir>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <thread>
#include <vector>

using namespace tavelo;

namespace {
// Far beyond the test's wait: a request left behind on an idle connection never gets out.
constexpr time_t kIdleKeepAliveSeconds = 3600;
constexpr int kBurst = 24;
constexpr int kImageBytes = 2048;
} // namespace

class ImageNetworkManagerTest : public test::DemoBackendSuite {
protected:
    void SetUp() override {
        backend().loadConfig();
        // The image host's own certificate and name, so the app's trust and pins accept it.
        const QDir pki(backend().stateDir() + QStringLiteral("/pki"));
        server_ = std::make_unique<httplib::SSLServer>(
            pki.filePath(QStringLiteral("catalogue.pem")).toLocal8Bit().constData(),
            pki.filePath(QStringLiteral("catalogue-key.pem")).toLocal8Bit().constData());
        ASSERT_TRUE(server_->is_valid());
        server_->set_keep_alive_timeout(kIdleKeepAliveSeconds);
        server_->set_keep_alive_max_count(1000);
        server_->Get(R"(/t/p/w500/\d+\.jpg)",
                     [this](const httplib::Request&, httplib::Response& res) {
                         ++served_;
                         res.set_content(std::string(kImageBytes, 'x'), "image/jpeg");
                     });
        host_ = backend().host(QStringLiteral("catalogue"));
        port_ = server_->bind_to_any_port(host_.toStdString());
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        ASSERT_TRUE(test::waitFor([this] { return server_->is_running(); }));
    }
    void TearDown() override {
        if (server_)
            server_->stop();
        if (thread_.joinable())
            thread_.join();
        AppConfig::reset();
    }

    // As QML's image loader asks for an image.
    QNetworkRequest imageRequest(int i) const {
        QNetworkRequest request(
            QUrl(QStringLiteral("https://%1:%2/t/p/w500/%3.jpg").arg(host_).arg(port_).arg(i)));
        request.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, true);
        return request;
    }

    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    QString host_;
    int port_ = 0;
    std::atomic<int> served_{0};
};

TEST_F(ImageNetworkManagerTest, BurstOfImagesIsAnsweredWithoutWaitingOnIdleConnections) {
    ImageNetworkManager manager(TlsTrust::configuration(), CertificatePinCheck::configuredPins());
    std::vector<QNetworkReply*> replies;
    for (int i = 0; i < kBurst; ++i)
        replies.push_back(manager.get(imageRequest(i)));

    const bool allDone = test::waitFor(
        [&] {
            return std::all_of(replies.begin(), replies.end(),
                               [](const QNetworkReply* r) { return r->isFinished(); });
        },
        std::chrono::seconds(60));
    EXPECT_TRUE(allDone) << "the server answered " << served_.load() << " of " << kBurst;
    for (QNetworkReply* reply : replies) {
        EXPECT_EQ(reply->error(), QNetworkReply::NoError) << reply->url().toString().toStdString();
        EXPECT_EQ(reply->readAll().size(), kImageBytes);
        reply->deleteLater();
    }
}
