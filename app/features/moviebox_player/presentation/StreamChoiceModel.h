#pragma once

#include "moviebox_player/data/MovieBoxSource.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// The MovieBox player's stream choices: one row per stream of the controller, in its order, with
// what the source and quality lists show of it. A new stream list replaces the rows; a new
// current stream or a stream's failure only updates the rows whose flags change.
//
//     model.setStreams(ready.sources, ready.currentSource);
//     Repeater { model: screen.streamChoices; delegate: Text { required property string label } }
class StreamChoiceModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the MovieBox player screen")

public:
    enum Role {
        LabelRole = Qt::UserRole, // "<provider> • <quality>"
        ProviderRole,
        QualityRole,
        CurrentRole,       // the stream the screen plays (or last played)
        FailedRole,        // broke on the screen and has not played since
        StreamRole,        // the MovieBoxSource record itself
        GroupLabelRole,    // "Tavelo (Hindi)", …
        QualityLabelRole,  // the trimmed quality, "Auto" when blank
        QualityValueRole,  // 1080 for "1080P": the quality list's order
        GroupLeadRole,     // the first stream of its group, which stands for it among the sources
        InQualityListRole, // of the current stream's group, or any while none is current
    };
    Q_ENUM(Role)

    explicit StreamChoiceModel(QObject* parent = nullptr);

    // Replaces the rows (and their failure marks) when `streams` differs from the rows' streams;
    // then marks `current` like setCurrent().
    void setStreams(const QList<MovieBoxSource>& streams,
                    const std::optional<MovieBoxSource>& current);
    // Marks the rows equal to `current` as current and lists the rows of its group as qualities.
    void setCurrent(const std::optional<MovieBoxSource>& current);
    // Marks or clears the failure of the rows equal to `stream`.
    void setFailed(const MovieBoxSource& stream, bool failed);

    QList<MovieBoxSource> streams() const;
    bool contains(const MovieBoxSource& stream) const;
    const std::optional<MovieBoxSource>& current() const { return current_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Row {
        MovieBoxSource stream;
        QString group;
        bool groupLead = false;
        bool current = false;
        bool inQualityList = true;
        bool failed = false;
    };
    // Sets the flags that follow from the current stream; returns the roles that changed.
    QList<int> markCurrent(Row& row) const;

    QList<Row> rows_;
    std::optional<MovieBoxSource> current_;
    QString currentGroup_;
};

} // namespace tavelo
