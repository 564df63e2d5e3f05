#include "moviebox_player/presentation/StreamChoiceFilter.h"

#include "moviebox_player/presentation/StreamChoiceModel.h"

namespace tavelo {

StreamChoiceFilter::StreamChoiceFilter(Kind kind, StreamChoiceModel* model, QObject* parent)
    : QSortFilterProxyModel(parent) {
    // The filter role also tells the proxy which of the model's changes can move rows in or out.
    setFilterRole(kind == Kind::Sources ? StreamChoiceModel::GroupLeadRole
                                        : StreamChoiceModel::InQualityListRole);
    setSourceModel(model);
    if (kind == Kind::Qualities) {
        setSortRole(StreamChoiceModel::QualityValueRole);
        sort(0, Qt::DescendingOrder);
    }
    connect(this, &QAbstractItemModel::rowsInserted, this, &StreamChoiceFilter::announceCount);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &StreamChoiceFilter::announceCount);
    connect(this, &QAbstractItemModel::modelReset, this, &StreamChoiceFilter::announceCount);
    shownCount_ = rowCount();
}

bool StreamChoiceFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    return sourceModel()->index(sourceRow, 0, sourceParent).data(filterRole()).toBool();
}

bool StreamChoiceFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const int a = left.data(sortRole()).toInt();
    const int b = right.data(sortRole()).toInt();
    if (a != b)
        return a < b;
    // A total order, so rows moving in later land where a full sort would put them: in the
    // descending list, equal qualities keep the streams' order.
    return left.row() > right.row();
}

void StreamChoiceFilter::announceCount() {
    const int count = rowCount();
    if (count == shownCount_)
        return;
    shownCount_ = count;
    Q_EMIT countChanged();
}

} // namespace tavelo
