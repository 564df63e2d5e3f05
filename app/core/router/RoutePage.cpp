/*
 * Copies a resolved match into an object QML can read and ties the controllers' lifetimes to it.
 * Controllers enter through own(), are closed in markRemoved() or, for a page that was never
 * removed, in the destructor, and are deleted as its children. The page itself goes once it is
 * both removed and free of holds, whichever comes last.
 */
#include "router/RoutePage.h"

#include "foundation/Logging.h"

#include <QMetaMethod>

namespace {
Q_LOGGING_CATEGORY(lcRoutePage, "tavelo.ui.RoutePage")
} // namespace

namespace tavelo {

namespace {

int nextPageKey() {
    // Keys start at 1 and are not reused, so two pages with the same location stay distinct.
    static int key = 0;
    return ++key;
}

// Looked up by name at run time, so a controller without an invokable close() is skipped.
void closeController(QObject* controller) {
    const QMetaObject* meta = controller->metaObject();
    const int index = meta->indexOfMethod("close()");
    if (index >= 0)
        meta->method(index).invoke(controller, Qt::DirectConnection);
}

} // namespace

RoutePage::RoutePage(const RouteMatch& match, QObject* parent)
    : QObject(parent)
    , route_(match.route)
    , key_(nextPageKey())
    , location_(match.location)
    , params_(match.params)
    , args_(match.args)
    , payload_(match.payload) {
    // Pages reach QML through properties and lists; QML must never collect them.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

RoutePage::~RoutePage() {
    // This body runs before QObject deletes the children, so the controllers can still be closed
    // here.
    if (!removed_) {
        for (const QPointer<QObject>& controller : controllers_) {
            if (controller)
                closeController(controller);
        }
    }
}

QUrl RoutePage::pageUrl() const {
    if (!route_ || route_->page.isEmpty())
        return {};
    return QUrl(QStringLiteral("qrc:/") + route_->page);
}

QString RoutePage::pageStyle() const {
    return pageStyleName(style());
}

QObject* RoutePage::controller() const {
    for (const QPointer<QObject>& controller : controllers_) {
        if (controller)
            return controller;
    }
    return nullptr;
}

QList<QObject*> RoutePage::controllers() const {
    QList<QObject*> list;
    for (const QPointer<QObject>& controller : controllers_) {
        if (controller)
            list << controller.data();
    }
    return list;
}

void RoutePage::attach(QObject* controller) {
    if (controller)
        Q_EMIT attached(controller);
}

void RoutePage::own(QObject* controller) {
    if (!controller)
        return;
    controller->setParent(this);
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    controllers_.emplace_back(controller);
    // markRemoved() has already run its closing loop, so a late controller is closed at once.
    if (removed_)
        closeController(controller);
    Q_EMIT controllersChanged();
}

void RoutePage::markRemoved() {
    if (removed_)
        return;
    removed_ = true;
    for (const QPointer<QObject>& controller : controllers_) {
        if (controller)
            closeController(controller);
    }
    Q_EMIT removedChanged();
    deleteWhenUnused();
}

void RoutePage::retain() {
    ++holds_;
}

void RoutePage::release() {
    if (holds_ == 0) {
        qCWarning(lcRoutePage) << "release() without retain() for" << location_;
        return;
    }
    --holds_;
    deleteWhenUnused();
}

// With one hold, markRemoved() deletes nothing; the later release() brings holds_ to 0 and does.
// deleteLater() lets the calling handler finish first.
void RoutePage::deleteWhenUnused() {
    if (removed_ && holds_ == 0)
        deleteLater();
}

} // namespace tavelo
