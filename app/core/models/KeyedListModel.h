#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <utility>

namespace tavelo {

// The base of the list models that QML views read: a `count` for bindings, and a replacement of
// the whole list that tells views only what changed. Views keep the delegates of rows that stay,
// so a refreshed list neither rebuilds its rows nor loses a scroll position or a focus.
class KeyedListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit KeyedListModel(QObject* parent = nullptr)
        : QAbstractListModel(parent) {}

    int count() const { return rowCount(); }

Q_SIGNALS:
    void countChanged();

protected:
    // Turns `rows` into `next` with row signals: rows whose key is gone are removed, rows that
    // stay are moved into their new places, new rows are inserted, and rows that stay with a
    // different value report dataChanged. Never a reset. Keys may repeat: the n-th row with a
    // key stands for the n-th row with that key in `next`. `sameKey(a, b)` compares keys;
    // values are compared with ==. Lists are short (tens to hundreds of rows), so the searches
    // are linear.
    template <typename Item, typename SameKey>
    void replaceRows(QList<Item>& rows, QList<Item> next, SameKey sameKey);
};

template <typename Item, typename SameKey>
void KeyedListModel::replaceRows(QList<Item>& rows, QList<Item> next, SameKey sameKey) {
    const qsizetype countBefore = rows.size();

    // Removals: each current row takes the first unclaimed row of `next` with its key.
    QList<bool> claimed(next.size(), false);
    QList<bool> kept(rows.size(), false);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (qsizetype n = 0; n < next.size(); ++n) {
            if (!claimed[n] && sameKey(rows[r], next[n])) {
                claimed[n] = kept[r] = true;
                break;
            }
        }
    }
    // From the end, one removal per run, so the rows above keep their numbers.
    for (qsizetype last = rows.size() - 1; last >= 0; --last) {
        if (kept[last])
            continue;
        qsizetype first = last;
        while (first > 0 && !kept[first - 1])
            --first;
        beginRemoveRows({}, int(first), int(last));
        rows.remove(first, last - first + 1);
        endRemoveRows();
        last = first;
    }

    // Order: every row that stays holds a key of `next`, so walking `next` either finds the
    // row further down (a move), or meets a run of new rows (one insertion).
    for (qsizetype i = 0; i < next.size(); ++i) {
        if (i < rows.size() && sameKey(rows[i], next[i]))
            continue;
        qsizetype found = -1;
        for (qsizetype j = i + 1; j < rows.size(); ++j) {
            if (sameKey(rows[j], next[i])) {
                found = j;
                break;
            }
        }
        if (found >= 0) {
            beginMoveRows({}, int(found), int(found), {}, int(i));
            rows.move(found, i);
            endMoveRows();
            continue;
        }
        qsizetype end = i + 1; // the run of new rows is next[i, end)
        while (end < next.size()) {
            bool known = false;
            for (qsizetype j = i; j < rows.size() && !known; ++j)
                known = sameKey(rows[j], next[end]);
            if (known)
                break;
            ++end;
        }
        beginInsertRows({}, int(i), int(end - 1));
        for (qsizetype k = i; k < end; ++k)
            rows.insert(k, next[k]);
        endInsertRows();
        i = end - 1;
    }

    // Values: one dataChanged per run of changed rows.
    for (qsizetype i = 0; i < next.size(); ++i) {
        if (rows[i] == next[i])
            continue;
        qsizetype end = i;
        while (end < next.size() && !(rows[end] == next[end])) {
            rows[end] = std::move(next[end]);
            ++end;
        }
        Q_EMIT dataChanged(index(int(i)), index(int(end - 1)));
        i = end - 1;
    }

    if (rows.size() != countBefore)
        Q_EMIT countChanged();
}

} // namespace tavelo
