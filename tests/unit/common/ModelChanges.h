#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QObject>
#include <QStringList>
#include <utility>

namespace tavelo::test {

// Watches a list model for the length of a test: a QAbstractItemModelTester checks every change
// (a broken one aborts the test binary), and each change signal is written down in order as a
// short text: "insert 0-2", "remove 3-3", "move 4-4 to 0", "data 1-1", "reset", "layout".
class ModelChanges {
public:
    explicit ModelChanges(QAbstractItemModel* model)
        : tester_(model, QAbstractItemModelTester::FailureReportingMode::Fatal) {
        const auto range = [](const char* what, int first, int last) {
            return QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(first).arg(last);
        };
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &context_,
                         [=, this](const QModelIndex&, int first, int last) {
                             seen_.append(range("insert", first, last));
                         });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &context_,
                         [=, this](const QModelIndex&, int first, int last) {
                             seen_.append(range("remove", first, last));
                         });
        QObject::connect(
            model, &QAbstractItemModel::rowsMoved, &context_,
            [=, this](const QModelIndex&, int first, int last, const QModelIndex&, int to) {
                seen_.append(range("move", first, last) + QStringLiteral(" to %1").arg(to));
            });
        QObject::connect(model, &QAbstractItemModel::dataChanged, &context_,
                         [=, this](const QModelIndex& from, const QModelIndex& to) {
                             seen_.append(range("data", from.row(), to.row()));
                         });
        QObject::connect(model, &QAbstractItemModel::modelReset, &context_,
                         [this] { seen_.append(QStringLiteral("reset")); });
        QObject::connect(model, &QAbstractItemModel::layoutChanged, &context_,
                         [this] { seen_.append(QStringLiteral("layout")); });
    }

    // The changes so far, forgotten once read.
    QStringList take() { return std::exchange(seen_, {}); }

private:
    QAbstractItemModelTester tester_;
    QObject context_; // ends the connections with this object
    QStringList seen_;
};

} // namespace tavelo::test
