#pragma once

#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

class StreamChoiceModel;

// One list of the player's settings drawn from the StreamChoiceModel, following its changes row
// by row. `Sources`: the first stream of each group, in the streams' order. `Qualities`: the
// streams of the current stream's group (every stream while none is current), best quality
// first, equal qualities in the streams' order.
class StreamChoiceFilter : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the MovieBox player screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum class Kind { Sources, Qualities };

    StreamChoiceFilter(Kind kind, StreamChoiceModel* model, QObject* parent = nullptr);

    int count() const { return rowCount(); }

Q_SIGNALS:
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void announceCount();

    int shownCount_ = 0;
};

} // namespace tavelo
