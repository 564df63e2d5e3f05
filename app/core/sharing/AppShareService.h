#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace tavelo {

// Shares a short promotional text about the app. On the desktop "share" means what users expect
// there: the text goes to the clipboard and `shared` asks for a short confirmation (the page frame
// shows it in the app's snack bar, with "Email" for the system's mail handler). No state;
// failures are only logged.
//
//     QML:  AppShareService.shareApp()
//     C++:  AppShareService::instance()->shareApp();
class AppShareService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static inline const QString kSubject = QStringLiteral("Check out Tavelo!");
    static inline const QString kConfirmation =
        QStringLiteral("Copied to clipboard, ready to share");
    static inline const QString kDefaultProductWebUrl = QStringLiteral("https://tavelo.app");

    static AppShareService* instance();
    static AppShareService* create(QQmlEngine*, QJSEngine*);

    // Picks one of the five texts at random (a fresh generator per call) and hands it over.
    // Never throws.
    Q_INVOKABLE void shareApp();

    // The five texts, each ending with `webUrl`, in their fixed order.
    static QStringList templates(const QString& webUrl);
    // Opens the system's mail handler with the shared text (the confirmation's "Email" action).
    // Failures are only logged.
    Q_INVOKABLE void shareByEmail(const QString& text);

    // "mailto:?subject=...&body=..." with both parts percent-encoded.
    static QUrl mailtoUrl(const QString& subject, const QString& body);
    // One of templates(productWebUrl()), chosen uniformly with a newly seeded generator.
    static QString pickTemplate();
    // The product's web page: the deployment's PRODUCT_WEB_URL, else kDefaultProductWebUrl (also
    // before the configuration is loaded).
    static QString productWebUrl();

Q_SIGNALS:
    // The text was handed over: `subject` and `text` as shared, `notice` for the user.
    void shared(const QString& subject, const QString& text, const QString& notice);

private:
    explicit AppShareService(QObject* parent = nullptr)
        : QObject(parent) {}
};

} // namespace tavelo
