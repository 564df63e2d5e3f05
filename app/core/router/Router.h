#pragma once

#include "router/PageStack.h"
#include "router/RouteTable.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariant>
#include <array>

namespace tavelo {

// The application's navigation state and its single source of truth: one stack per section, the
// root navigator's stack over the shell, and the current section. QML views render the stacks;
// screens navigate through the operations below, from QML (`Router.push(...)`) or C++
// (`Router::instance()->push(...)`).
//
// A navigation that breaks a route's rules (unknown path, non-numeric id where one is required,
// missing or malformed payload) is a programming error: it is logged as critical, returns false,
// and leaves every stack as it was.
class Router : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)
    Q_PROPERTY(int currentSection READ currentSection NOTIFY currentSectionChanged)
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)
    Q_PROPERTY(tavelo::PageStack* rootStack READ rootStack CONSTANT)
    Q_PROPERTY(QList<QObject*> sectionStacks READ sectionStackObjects CONSTANT)
    Q_PROPERTY(bool canPop READ canPop NOTIFY navigated)
    // The overlay layer above every page, for dialogs that must cover everything (null until the
    // router's view exists).
    Q_PROPERTY(QQuickItem* rootNavigatorKey READ rootNavigatorKey WRITE setRootNavigatorKey NOTIFY
                   rootNavigatorKeyChanged)
public:
    static constexpr int kSectionCount = 4;
    static inline const QString kInitialLocation = QStringLiteral("/");

    // Tests make their own routers; the app uses instance(). Taking the table keeps the class from
    // being default-constructible, so QML uses create() and shares the one instance.
    explicit Router(const RouteTable& table, QObject* parent = nullptr);

    // The routes of the process router; set once at start-up, before instance() is first used.
    static void setRoutes(const RouteTable& table);
    // The router of the process (the QML singleton).
    static Router* instance();
    static Router* create(QQmlEngine*, QJSEngine*);

    QString location() const;
    int currentSection() const { return currentSection_; }
    QVariantList sections() const;
    PageStack* rootStack() const { return root_; }
    PageStack* sectionStack(int index) const;
    QList<QObject*> sectionStackObjects() const;
    bool canPop() const;
    QQuickItem* rootNavigatorKey() const { return rootNavigatorKey_; }
    void setRootNavigatorKey(QQuickItem* item);

    // Pushes the page of `path` on top: a section's own pages on that section's stack (which
    // becomes current), every other route on the root navigator over the shell. Pushing a
    // section's first page just shows that section.
    Q_INVOKABLE bool push(const QString& path, const QVariant& payload = {});
    // Whether the route with this pattern ("/player") has a screen yet: controls that lead to a
    // route without one are not offered.
    Q_INVOKABLE bool hasPage(const QString& pattern) const;
    // The same for a named route ("History", "Settings", ...) with its path parameters.
    Q_INVOKABLE bool pushNamed(const QString& name, const QVariantMap& params = {},
                               const QVariant& payload = {});
    // Replaces the current location: the root navigator is emptied; a section's path becomes that
    // section's whole stack (keeping its first page), any other path the only page over the shell.
    Q_INVOKABLE bool go(const QString& path, const QVariant& payload = {});
    // The section switcher: shows section `index`; when it is already current, it is also reset
    // to its first page. Each section keeps its own stack otherwise.
    Q_INVOKABLE bool switchSection(int index);
    // Removes the top page: the root navigator's first, else the current section's (never its
    // first page). False when there is nothing to pop.
    Q_INVOKABLE bool pop();
    // Removes `page` when it is the top of its stack (a back-swipe or a page's own back button).
    Q_INVOKABLE bool popPage(tavelo::RoutePage* page);
    // Back to the initial location with every stack empty but the first section's (tests).
    Q_INVOKABLE void reset();

Q_SIGNALS:
    // After every change of any stack or of the current section.
    void navigated();
    void locationChanged();
    void currentSectionChanged();
    void rootNavigatorKeyChanged();

private:
    // Runs `navigate` and turns a RouteError into a logged, QML-visible failure.
    template <typename Fn> bool guarded(const QString& what, Fn&& navigate);
    RoutePage* makePage(const RouteMatch& match);
    RoutePage* ensureSectionRoot(int section);
    void showMatch(const RouteMatch& match, bool replace);
    void setCurrentSection(int index);
    void notifyNavigated();

    const RouteTable& table_;
    PageStack* root_;
    std::array<PageStack*, kSectionCount> sectionStacks_{};
    int currentSection_ = 0;
    QString lastLocation_;
    QPointer<QQuickItem> rootNavigatorKey_;
};

} // namespace tavelo
