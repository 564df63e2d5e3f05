#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace tavelo {

// Every request an embed page makes passes here; advertising ones are blocked before they leave
// (the web engine cannot answer them itself, so the page sees a failed request).
class EmbedRequestInterceptor : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    explicit EmbedRequestInterceptor(QObject* parent = nullptr)
        : QWebEngineUrlRequestInterceptor(parent) {}

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    // How many requests were blocked since the player opened.
    int blockedCount() const { return blocked_; }

private:
    int blocked_ = 0;
};

} // namespace tavelo
