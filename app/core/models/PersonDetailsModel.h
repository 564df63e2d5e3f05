#pragma once

#include "models/MediaListModel.h"
#include "json/JsonReader.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// A person's page: details plus credits already picked and ordered. Immutable.
class PersonDetailsModel {
    Q_GADGET
    QML_VALUE_TYPE(personDetailsModel)
    Q_PROPERTY(int id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString biography READ biography CONSTANT)
    Q_PROPERTY(QString profileUrl READ profileUrl CONSTANT)
    Q_PROPERTY(QString birthday READ birthday CONSTANT)
    Q_PROPERTY(QString placeOfBirth READ placeOfBirth CONSTANT)
    Q_PROPERTY(QString knownForDepartment READ knownForDepartment CONSTANT)
    Q_PROPERTY(QVariantList knownFor READ knownForList CONSTANT)
    Q_PROPERTY(QVariantList movieCredits READ movieCreditList CONSTANT)
    Q_PROPERTY(QVariantList tvCredits READ tvCreditList CONSTANT)

public:
    struct Fields {
        int id = 0;
        QString name = QStringLiteral("Unknown");
        QString biography;
        QString profileUrl;
        QString birthday;
        QString placeOfBirth;
        QString knownForDepartment = QStringLiteral("Acting");
        QList<MediaListModel> knownFor;     // best rated first, at most kMaxKnownFor
        QList<MediaListModel> movieCredits; // newest first, undated last
        QList<MediaListModel> tvCredits;    // newest first, undated last
    };

    static constexpr qsizetype kMaxKnownFor = 15;

    PersonDetailsModel() = default;
    explicit PersonDetailsModel(Fields fields)
        : f_(std::move(fields)) {}

    // Reads the person answer with "combined_credits". A credit that cannot be read is left out;
    // a wrong-typed value of the person itself throws JsonReadError.
    static PersonDetailsModel fromJson(const JsonReader& json);
    static PersonDetailsModel fromJson(const QJsonObject& json) {
        return fromJson(JsonReader(json));
    }

    // Sorts credits by release date as text, newest first; undated ("") last. Stable.
    static void sortNewestFirst(QList<MediaListModel>& credits);

    const Fields& fields() const { return f_; }
    int id() const { return f_.id; }
    const QString& name() const { return f_.name; }
    const QString& biography() const { return f_.biography; }
    const QString& profileUrl() const { return f_.profileUrl; }
    const QString& birthday() const { return f_.birthday; }
    const QString& placeOfBirth() const { return f_.placeOfBirth; }
    const QString& knownForDepartment() const { return f_.knownForDepartment; }
    const QList<MediaListModel>& knownFor() const { return f_.knownFor; }
    const QList<MediaListModel>& movieCredits() const { return f_.movieCredits; }
    const QList<MediaListModel>& tvCredits() const { return f_.tvCredits; }

private:
    QVariantList knownForList() const;
    QVariantList movieCreditList() const;
    QVariantList tvCreditList() const;

    Fields f_;
};

} // namespace tavelo

Q_DECLARE_METATYPE(tavelo::PersonDetailsModel)
