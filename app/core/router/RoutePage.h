#pragma once

#include "router/RouteMatch.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>
#include <QVariant>
#include <memory>
#include <vector>

namespace tavelo {

// One page on a navigation stack: the route it shows, the screen's arguments, and the controllers
// the page owns. When the page leaves its stack the controllers are closed; the object itself
// lives on while a view still shows it (an exit animation), see retain()/release().
class RoutePage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pages are made by the Router")
    Q_PROPERTY(int key READ key CONSTANT)
    Q_PROPERTY(QString routeId READ routeId CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString location READ location CONSTANT)
    Q_PROPERTY(QString screen READ screen CONSTANT)
    Q_PROPERTY(QUrl pageUrl READ pageUrl CONSTANT)
    Q_PROPERTY(QString pageStyle READ pageStyle CONSTANT)
    Q_PROPERTY(int section READ section CONSTANT)
    Q_PROPERTY(bool isSectionRoot READ isSectionRoot CONSTANT)
    Q_PROPERTY(QVariantMap params READ params CONSTANT)
    Q_PROPERTY(QVariantMap args READ args CONSTANT)
    Q_PROPERTY(QVariant payload READ payload CONSTANT)
    Q_PROPERTY(QObject* controller READ controller NOTIFY controllersChanged)
    Q_PROPERTY(QList<QObject*> controllers READ controllers NOTIFY controllersChanged)
    Q_PROPERTY(bool removed READ isRemoved NOTIFY removedChanged)
public:
    explicit RoutePage(const RouteMatch& match, QObject* parent = nullptr);
    ~RoutePage() override;

    int key() const { return key_; }
    QString routeId() const { return route_ ? route_->id : QString(); }
    QString name() const { return route_ ? route_->name : QString(); }
    QString location() const { return location_; }
    QString screen() const { return route_ ? route_->screen : QString(); }
    QUrl pageUrl() const;
    QString pageStyle() const;
    PageStyle style() const { return route_ ? route_->style : PageStyle::Plain; }
    int section() const { return route_ ? route_->section : -1; }
    bool isSectionRoot() const { return route_ && route_->sectionRoot; }
    const RouteDefinition* route() const { return route_; }
    QVariantMap params() const { return params_; }
    QVariantMap args() const { return args_; }
    QVariant payload() const { return payload_; }

    // Controllers owned by the page, oldest first; `controller` is the first one.
    QObject* controller() const;
    QList<QObject*> controllers() const;

    // Takes ownership of a controller; it is closed (its close() invokable) when the page is
    // removed and destroyed with the page.
    template <typename T> T* adopt(std::unique_ptr<T> controller) {
        T* raw = controller.release();
        own(raw);
        return raw;
    }
    // The same for a controller made in QML or elsewhere.
    Q_INVOKABLE void own(QObject* controller);
    // A screen announces a controller it made itself (not owned by the page), before that
    // controller starts; the route's set-up hears of it through attached() and wires it.
    Q_INVOKABLE void attach(QObject* controller);

    bool isRemoved() const { return removed_; }
    // Called by the stack when the page leaves it: closes the owned controllers and drops the
    // stack's hold on the page.
    void markRemoved();

    // Views hold the page while they show it; the page is deleted when it has been removed and no
    // view holds it any more.
    Q_INVOKABLE void retain();
    Q_INVOKABLE void release();

Q_SIGNALS:
    void controllersChanged();
    void attached(QObject* controller);
    void removedChanged();

private:
    void deleteWhenUnused();

    const RouteDefinition* route_;
    int key_;
    QString location_;
    QVariantMap params_;
    QVariantMap args_;
    QVariant payload_;
    std::vector<QPointer<QObject>> controllers_;
    bool removed_ = false;
    int holds_ = 0;
};

} // namespace tavelo
