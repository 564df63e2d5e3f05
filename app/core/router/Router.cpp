/*
 * Carries out navigation on a root stack over the shell and one stack per section. Push and go
 * requests pass through guarded(), are resolved against the table and end in showMatch(), which
 * builds the page and then rearranges the stacks. Section first pages are made on demand by
 * ensureSectionRoot(). Operations that change stacks finish with notifyNavigated(), once the
 * stacks and the current section are final, so listeners see a consistent state.
 */
#include "router/Router.h"

#include "foundation/Logging.h"
#include "router/NavSection.h"
#include "router/RouteError.h"

#include <QJSValue>
#include <exception>

namespace {
Q_LOGGING_CATEGORY(lcRouter, "tavelo.ui.Router")
} // namespace

namespace tavelo {

Router::Router(const RouteTable& table, QObject* parent)
    : QObject(parent)
    , table_(table)
    , root_(new PageStack(-1, this)) {
    for (int i = 0; i < kSectionCount; ++i)
        sectionStacks_[i] = new PageStack(i, this);
    // location() below needs the first section's page; recording the result lets notifyNavigated()
    // report only real changes.
    ensureSectionRoot(0);
    lastLocation_ = location();
}

namespace {
const RouteTable* processRoutes = nullptr;
} // namespace

void Router::setRoutes(const RouteTable& table) {
    // Only the address is kept and instance() reads it once, on its first call, so the table must
    // live as long as the router and later calls do not affect it.
    processRoutes = &table;
}

Router* Router::instance() {
    static const RouteTable none;
    // Lives for the process.
    static Router* single = new Router(processRoutes ? *processRoutes : none);
    return single;
}

Router* Router::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QString Router::location() const {
    // Root pages cover the shell, so their top one wins; the section's path stands in while its
    // stack is empty.
    if (const RoutePage* page = root_->top())
        return page->location();
    if (const RoutePage* page = sectionStacks_[currentSection_]->top())
        return page->location();
    return navSections()[currentSection_].path;
}

QVariantList Router::sections() const {
    QVariantList list;
    for (const NavSection& section : navSections()) {
        list << QVariantMap{{QStringLiteral("index"), section.index},
                            {QStringLiteral("label"), section.label},
                            {QStringLiteral("path"), section.path},
                            {QStringLiteral("icon"), section.icon}};
    }
    return list;
}

PageStack* Router::sectionStack(int index) const {
    return index >= 0 && index < kSectionCount ? sectionStacks_[index] : nullptr;
}

QList<QObject*> Router::sectionStackObjects() const {
    return {sectionStacks_.begin(), sectionStacks_.end()};
}

bool Router::canPop() const {
    return !root_->isEmpty() || sectionStacks_[currentSection_]->depth() > 1;
}

void Router::setRootNavigatorKey(QQuickItem* item) {
    if (rootNavigatorKey_ == item)
        return;
    rootNavigatorKey_ = item;
    Q_EMIT rootNavigatorKeyChanged();
}

namespace {

// Payloads from QML arrive as script values; the route rules read plain variants.
QVariant plainPayload(const QVariant& payload) {
    if (payload.metaType() != QMetaType::fromType<QJSValue>())
        return payload;
    const QJSValue value = payload.value<QJSValue>();
    // Undefined becomes an invalid variant, the same as no payload given, while null stays a valid
    // variant holding nullptr.
    if (value.isUndefined())
        return {};
    if (value.isNull())
        return QVariant::fromValue(nullptr);
    return value.toVariant();
}

} // namespace

// Nothing is rolled back here, so `navigate` has to do its failing work, resolving and building
// the page, before it touches a stack. Exceptions thrown by a route's set-up are caught as well.
template <typename Fn> bool Router::guarded(const QString& what, Fn&& navigate) {
    try {
        navigate();
        return true;
    } catch (const std::exception& error) {
        // A programming error of the caller: say so loudly and leave the stacks as they were.
        qCCritical(lcRouter).noquote() << what << "failed:" << error.what();
        return false;
    }
}

bool Router::hasPage(const QString& pattern) const {
    const RouteDefinition* route = table_.byPattern(pattern);
    return route && !route->page.isEmpty();
}

bool Router::push(const QString& path, const QVariant& payload) {
    return guarded(QStringLiteral("push(%1)").arg(path),
                   [&] { showMatch(table_.resolve(path, plainPayload(payload)), false); });
}

bool Router::pushNamed(const QString& name, const QVariantMap& params, const QVariant& payload) {
    return guarded(QStringLiteral("pushNamed(%1)").arg(name), [&] {
        showMatch(table_.resolve(table_.pathForName(name, params), plainPayload(payload)), false);
    });
}

bool Router::go(const QString& path, const QVariant& payload) {
    return guarded(QStringLiteral("go(%1)").arg(path),
                   [&] { showMatch(table_.resolve(path, plainPayload(payload)), true); });
}

bool Router::switchSection(int index) {
    if (index < 0 || index >= kSectionCount) {
        qCCritical(lcRouter) << "switchSection: no section" << index;
        return false;
    }
    // A section visited for the first time gets its first page before it is shown.
    ensureSectionRoot(index);
    if (index == currentSection_)
        sectionStacks_[index]->truncate(1); // back to the section's first page
    else
        setCurrentSection(index);
    notifyNavigated();
    return true;
}

bool Router::pop() {
    bool popped = root_->pop();
    if (!popped && sectionStacks_[currentSection_]->depth() > 1)
        popped = sectionStacks_[currentSection_]->pop();
    if (popped)
        notifyNavigated();
    return popped;
}

bool Router::popPage(RoutePage* page) {
    if (!page || page->isRemoved())
        return false;
    PageStack* stack = page->section() >= 0 ? sectionStacks_[page->section()] : root_;
    // A page below the top is refused, and so is a section's only page; the root stack may be
    // emptied because the shell lies under it.
    const bool poppable = stack->top() == page && (stack == root_ || stack->depth() > 1);
    if (!poppable)
        return false;
    stack->pop();
    notifyNavigated();
    return true;
}

void Router::reset() {
    root_->clear();
    for (PageStack* stack : sectionStacks_)
        stack->clear();
    // The first page exists again before currentSectionChanged is emitted, so a listener does not
    // find an empty stack.
    ensureSectionRoot(0);
    setCurrentSection(0);
    notifyNavigated();
}

// The page has no parent while its set-up runs. If that throws, the unique_ptr deletes it, and the
// destructor closes the controllers adopted so far.
RoutePage* Router::makePage(const RouteMatch& match) {
    auto page = std::make_unique<RoutePage>(match);
    if (match.route->setup)
        match.route->setup(*page); // may throw: the page then never reaches a stack
    return page.release();         // the stack takes it as a child
}

RoutePage* Router::ensureSectionRoot(int section) {
    PageStack* stack = sectionStacks_[section];
    // Emits none of the router's signals itself, so callers notify once they are done. The
    // section's path must resolve without a payload.
    if (stack->isEmpty())
        stack->push(makePage(table_.resolve(navSections()[section].path)));
    return stack->at(0);
}

void Router::showMatch(const RouteMatch& match, bool replace) {
    const RouteDefinition& route = *match.route;
    // A route whose screen is not built yet is never shown; its controls are hidden meanwhile.
    if (route.page.isEmpty())
        throw RouteError(QStringLiteral("%1 has no page").arg(route.pattern).toStdString());
    if (route.section < 0) {
        // Built before the stack is cleared, so a throwing set-up leaves the old pages in place.
        RoutePage* page = makePage(match);
        if (replace)
            root_->clear();
        root_->push(page);
        notifyNavigated();
        return;
    }

    PageStack* stack = sectionStacks_[route.section];
    // A section's first page is not built again: the stack keeps its own one, and this match's
    // arguments and payload go unused.
    RoutePage* page = route.sectionRoot ? nullptr : makePage(match);
    // The shell must be visible to show a section's page.
    root_->clear();
    ensureSectionRoot(route.section);
    // With first page F and pages A and B above it, going to C leaves F, C, while pushing C gives
    // F, A, B, C. Going to F's own path leaves F alone.
    if (replace)
        stack->truncate(1);
    if (page)
        stack->push(page);
    setCurrentSection(route.section);
    notifyNavigated();
}

void Router::setCurrentSection(int index) {
    if (index == currentSection_)
        return;
    currentSection_ = index;
    Q_EMIT currentSectionChanged();
}

void Router::notifyNavigated() {
    Q_EMIT navigated();
    // Read after navigated() because a directly connected slot may navigate again; that inner call
    // updates lastLocation_, so the change is not announced twice. Pushing the same path twice
    // emits navigated() but not locationChanged().
    const QString now = location();
    if (now != lastLocation_) {
        lastLocation_ = now;
        Q_EMIT locationChanged();
    }
}

} // namespace tavelo
