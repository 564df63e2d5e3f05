/*
 * Keeps a navigator's pages in order and owns them as QObject children. pop() and clear() both go
 * through truncate(), so removal has one path and one signal.
 */
#include "router/PageStack.h"

namespace tavelo {

PageStack::PageStack(int section, QObject* parent)
    : QObject(parent)
    , section_(section) {
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

QList<QObject*> PageStack::pageObjects() const {
    QList<QObject*> list;
    list.reserve(pages_.size());
    for (RoutePage* page : pages_)
        list << page;
    return list;
}

void PageStack::push(RoutePage* page) {
    page->setParent(this);
    pages_.append(page);
    Q_EMIT pagesChanged();
}

bool PageStack::pop() {
    if (pages_.isEmpty())
        return false;
    truncate(depth() - 1);
    return true;
}

void PageStack::truncate(int depth) {
    if (depth >= this->depth())
        return;
    const QList<RoutePage*> removed = pages_.mid(depth);
    // The list is shortened before the pages are told, so code run by markRemoved() already sees
    // the final stack. truncate(1) on four pages marks the fourth, third and second, then signals
    // once.
    pages_.resize(depth);
    // Top first, so a page's controllers close before those of the page it covered.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
        (*it)->markRemoved();
    Q_EMIT pagesChanged();
}

} // namespace tavelo
