/*
 * Offers a promotional text for sharing and holds no state between calls. shareApp() draws one of
 * the fixed texts, filled in with the configured web address, puts it on the clipboard and then
 * emits the signal that carries the same text. A listener can hand that text back to
 * shareByEmail(), which wraps it in a mailto link for the system's mail handler.
 */
#include "sharing/AppShareService.h"

#include "config/AppConfig.h"
#include "foundation/Logging.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <stdexcept>

namespace {
Q_LOGGING_CATEGORY(lcAppShareService, "tavelo.services.AppShareService")
} // namespace

namespace tavelo {

AppShareService* AppShareService::instance() {
    static AppShareService* single = new AppShareService(); // lives for the process
    return single;
}

AppShareService* AppShareService::create(QQmlEngine*, QJSEngine*) {
    // Without this the QML engine could take the returned object as its own and delete it, while
    // instance() still hands the same pointer to C++ callers.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QStringList AppShareService::templates(const QString& webUrl) {
    return {
        QStringLiteral("Stop paying for multiple streaming apps! 🍿🎬 Watch all your favorite "
                       "movies and TV shows in one place on Tavelo. Check it out here: ") +
            webUrl,
        QStringLiteral("Your new favorite streaming destination is here! 🍿 Stream movies and "
                       "shows seamlessly on Tavelo: ") +
            webUrl + QStringLiteral(" ✨"),
        QStringLiteral(
            "Tired of endless searching for good streaming links? 🛋️ Tavelo gives you "
            "high-quality entertainment with zero hassle. Dive in now: ") +
            webUrl + QStringLiteral(" 🚀"),
        QStringLiteral(
            "Binging tonight? 🍿 Grab your popcorn and stream top movies and TV series "
            "instantly on Tavelo: ") +
            webUrl + QStringLiteral(" 🎬"),
        QStringLiteral(
            "All your favorite cinema, right in your pocket. 🍿✨ Discover what everyone "
            "is watching on Tavelo: ") +
            webUrl,
    };
}

QString AppShareService::productWebUrl() {
    if (!AppConfig::isLoaded())
        return kDefaultProductWebUrl;
    return AppConfig::getOr(QStringLiteral("PRODUCT_WEB_URL"), kDefaultProductWebUrl);
}

QString AppShareService::pickTemplate() {
    const QStringList texts = templates(productWebUrl());
    QRandomGenerator generator = QRandomGenerator::securelySeeded();
    // bounded() excludes its upper limit: with five texts it yields 0 to 4, so at() stays in
    // range.
    return texts.at(qsizetype(generator.bounded(quint32(texts.size()))));
}

void AppShareService::shareApp() {
    try {
        const QString text = pickTemplate();
        // The clipboard needs a QGuiApplication. With no application object, or a plain
        // QCoreApplication, the cast gives null and the call ends in the logged error below,
        // without a signal.
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        QClipboard* clipboard = app ? QGuiApplication::clipboard() : nullptr;
        if (!clipboard)
            throw std::runtime_error("no clipboard is available");
        clipboard->setText(text);
        Q_EMIT shared(kSubject, text, kConfirmation);
    } catch (const std::exception& e) {
        qCWarning(lcAppShareService).noquote() << "Error sharing app:" << e.what();
    }
}

void AppShareService::shareByEmail(const QString& text) {
    if (!QDesktopServices::openUrl(mailtoUrl(kSubject, text)))
        qCWarning(lcAppShareService) << "Error sharing app: no mail handler answered";
}

QUrl AppShareService::mailtoUrl(const QString& subject, const QString& body) {
    // Encoding each part by itself keeps a "&" or "=" in the text from being read as a field
    // separator. "Check out Tavelo!" becomes "Check%20out%20Tavelo%21", and an emoji becomes the
    // escapes of its UTF-8 bytes.
    const QByteArray query =
        "subject=" + QUrl::toPercentEncoding(subject) + "&body=" + QUrl::toPercentEncoding(body);
    // The query is plain ASCII by now, so fromLatin1() loses nothing.
    return QUrl(QStringLiteral("mailto:?") + QString::fromLatin1(query), QUrl::StrictMode);
}

} // namespace tavelo
