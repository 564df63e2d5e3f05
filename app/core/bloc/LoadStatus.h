#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <variant>

namespace tavelo {

// Where a controller's one load stands: not started, running, done or failed (with the text the
// page shows). Controllers expose it as their `status` property, so every page asks the same
// questions the same way:
//
//     QML:  bloc.status.loading; bloc.status.error ? bloc.status.message : ""
//     C++:  bloc.status().isLoaded()
class LoadStatus {
    Q_GADGET
    QML_VALUE_TYPE(loadStatus)
    Q_PROPERTY(Kind kind READ kind CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(bool initial READ isInitial CONSTANT)
    Q_PROPERTY(bool loading READ isLoading CONSTANT)
    Q_PROPERTY(bool loaded READ isLoaded CONSTANT)
    Q_PROPERTY(bool error READ isError CONSTANT)

public:
    enum class Kind { Initial, Loading, Loaded, Error };
    Q_ENUM(Kind)

    LoadStatus() = default;
    static LoadStatus initial() { return LoadStatus(Kind::Initial); }
    static LoadStatus loading() { return LoadStatus(Kind::Loading); }
    static LoadStatus loaded() { return LoadStatus(Kind::Loaded); }
    static LoadStatus error(QString message) { return LoadStatus(Kind::Error, std::move(message)); }
    // The status of a controller state: its `Initial`, `Loading` and `Error` (with a `message`)
    // alternatives as named, every other alternative loaded.
    template <typename Initial, typename Loading, typename Error, typename... States>
    static LoadStatus of(const std::variant<States...>& state) {
        if (std::holds_alternative<Initial>(state))
            return initial();
        if (std::holds_alternative<Loading>(state))
            return loading();
        if (const auto* failed = std::get_if<Error>(&state))
            return error(failed->message);
        return loaded();
    }

    Kind kind() const { return kind_; }
    // The failure's text; empty unless failed.
    const QString& message() const { return message_; }
    bool isInitial() const { return kind_ == Kind::Initial; }
    bool isLoading() const { return kind_ == Kind::Loading; }
    bool isLoaded() const { return kind_ == Kind::Loaded; }
    bool isError() const { return kind_ == Kind::Error; }

    friend bool operator==(const LoadStatus&, const LoadStatus&) = default;

private:
    explicit LoadStatus(Kind kind, QString message = {})
        : kind_(kind)
        , message_(std::move(message)) {}

    Kind kind_ = Kind::Initial;
    QString message_;
};

} // namespace tavelo

Q_DECLARE_METATYPE(tavelo::LoadStatus)
