/*
 * Holds the player's streams as rows of a flat list model and works out, for each row, the flags
 * that the settings lists filter on. A new list of streams rebuilds the rows inside a model reset,
 * while a change of the current stream or a failure mark edits rows in place and announces just
 * the roles that changed. Both paths store the current stream and its group first, because the
 * per-row marking reads them. StreamChoiceFilter reads the resulting roles to show one row per
 * group, or the current group's qualities.
 */
#include "moviebox_player/presentation/StreamChoiceModel.h"

#include "moviebox_player/presentation/MovieBoxPlayerLabels.h"

#include <QSet>
#include <algorithm>

namespace tavelo {

StreamChoiceModel::StreamChoiceModel(QObject* parent)
    : QAbstractListModel(parent) {}

void StreamChoiceModel::setStreams(const QList<MovieBoxSource>& streams,
                                   const std::optional<MovieBoxSource>& current) {
    // The four-iterator form also compares lengths, so a shorter, longer or reordered list counts
    // as different. An equal list skips the reset, which keeps the rows' failure marks and lets
    // views stay where they are.
    const bool same =
        std::equal(streams.cbegin(), streams.cend(), rows_.cbegin(), rows_.cend(),
                   [](const MovieBoxSource& s, const Row& r) { return s == r.stream; });
    if (same) {
        setCurrent(current);
        return;
    }
    beginResetModel();
    current_ = current;
    currentGroup_ = current ? MovieBoxPlayerLabels::sourceGroupLabel(current->provider) : QString();
    rows_.clear();
    rows_.reserve(streams.size());
    QSet<QString> groups;
    // Rows are built anew, so failure marks from the previous list are not carried over.
    for (const MovieBoxSource& stream : streams) {
        Row row;
        row.stream = stream;
        row.group = MovieBoxPlayerLabels::sourceGroupLabel(stream.provider);
        // Tested before the insert, so providers with groups A, B, A give true, true, false.
        row.groupLead = !groups.contains(row.group);
        groups.insert(row.group);
        // The returned roles can be dropped here, since the reset makes views read everything
        // again.
        markCurrent(row);
        rows_ << row;
    }
    endResetModel();
}

void StreamChoiceModel::setCurrent(const std::optional<MovieBoxSource>& current) {
    current_ = current;
    currentGroup_ = current ? MovieBoxPlayerLabels::sourceGroupLabel(current->provider) : QString();
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        // Moving from a stream of group A to one of group B changes both roles on those two rows,
        // but only the list role on A's other rows.
        const QList<int> changed = markCurrent(rows_[i]);
        if (changed.isEmpty())
            continue;
        const QModelIndex at = index(int(i));
        Q_EMIT dataChanged(at, at, changed);
    }
}

QList<int> StreamChoiceModel::markCurrent(Row& row) const {
    QList<int> changed;
    const bool current = current_ && row.stream == *current_;
    if (row.current != current) {
        row.current = current;
        changed << CurrentRole;
    }
    // With no current stream every row is listed. A current stream that is missing from the rows
    // still selects its group.
    const bool listed = !current_ || row.group == currentGroup_;
    if (row.inQualityList != listed) {
        row.inQualityList = listed;
        changed << InQualityListRole;
    }
    return changed;
}

void StreamChoiceModel::setFailed(const MovieBoxSource& stream, bool failed) {
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        // Equal duplicates are all marked, and a row already in the wanted state sends no signal.
        if (row.stream != stream || row.failed == failed)
            continue;
        row.failed = failed;
        const QModelIndex at = index(int(i));
        Q_EMIT dataChanged(at, at, {FailedRole});
    }
}

QList<MovieBoxSource> StreamChoiceModel::streams() const {
    QList<MovieBoxSource> streams;
    streams.reserve(rows_.size());
    for (const Row& row : rows_)
        streams << row.stream;
    return streams;
}

bool StreamChoiceModel::contains(const MovieBoxSource& stream) const {
    return std::any_of(rows_.cbegin(), rows_.cend(),
                       [&](const Row& row) { return row.stream == stream; });
}

int StreamChoiceModel::rowCount(const QModelIndex& parent) const {
    // A list's rows have no children, so a valid parent gets zero.
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant StreamChoiceModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = rows_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return QString(row.stream.provider + QStringLiteral(" • ") + row.stream.quality);
    case ProviderRole:
        return row.stream.provider;
    case QualityRole:
        return row.stream.quality;
    case CurrentRole:
        return row.current;
    case FailedRole:
        return row.failed;
    case StreamRole:
        return QVariant::fromValue(row.stream);
    case GroupLabelRole:
        return row.group;
    case QualityLabelRole:
        return MovieBoxPlayerLabels::cleanQualityLabel(row.stream.quality);
    case QualityValueRole:
        // A number for sorting, as StreamChoiceFilter compares this role as an integer.
        return MovieBoxPlayerLabels::qualityValue(row.stream.quality);
    case GroupLeadRole:
        return row.groupLead;
    case InQualityListRole:
        return row.inQualityList;
    default:
        return {};
    }
}

QHash<int, QByteArray> StreamChoiceModel::roleNames() const {
    static const QHash<int, QByteArray> names{
        {LabelRole, "label"},
        {ProviderRole, "provider"},
        {QualityRole, "quality"},
        {CurrentRole, "current"},
        {FailedRole, "failed"},
        {StreamRole, "stream"},
        {GroupLabelRole, "groupLabel"},
        {QualityLabelRole, "qualityLabel"},
        {QualityValueRole, "qualityValue"},
        {GroupLeadRole, "groupLead"},
        {InQualityListRole, "inQualityList"},
    };
    return names;
}

} // namespace tavelo
