#pragma once

#include "router/RoutePage.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <memory>

namespace tavelo {

// The pages of one navigator, bottom first: a section's stack or the root navigator's. Views
// follow `pagesChanged` and show the pages in order.
class PageStack : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Stacks are made by the Router")
    Q_PROPERTY(int section READ section CONSTANT)
    Q_PROPERTY(QList<QObject*> pages READ pageObjects NOTIFY pagesChanged)
    Q_PROPERTY(int depth READ depth NOTIFY pagesChanged)
    Q_PROPERTY(tavelo::RoutePage* top READ top NOTIFY pagesChanged)
public:
    // `section` is the section index, or -1 for the root navigator.
    explicit PageStack(int section, QObject* parent = nullptr);

    int section() const { return section_; }
    int depth() const { return static_cast<int>(pages_.size()); }
    bool isEmpty() const { return pages_.isEmpty(); }
    RoutePage* top() const { return pages_.isEmpty() ? nullptr : pages_.last(); }
    RoutePage* at(int index) const { return pages_.value(index); }
    const QList<RoutePage*>& pages() const { return pages_; }
    QList<QObject*> pageObjects() const;

    void push(RoutePage* page);
    // Removes the top page. False when the stack is empty.
    bool pop();
    // Keeps the first `depth` pages and removes the rest.
    void truncate(int depth);
    void clear() { truncate(0); }

Q_SIGNALS:
    void pagesChanged();

private:
    int section_;
    QList<RoutePage*> pages_;
};

} // namespace tavelo
