/*
 * Turns a call from QML or C++ into an open source selector. show() converts loosely typed QML
 * values and hands them to open(), which picks the view for the form factor, wraps the request in
 * a ServerSelection and passes that to the new popup. From then on the popup owns the selection
 * and the window's content item owns the popup, until closing deletes both. Each selector keeps
 * its own copy of the services, so setServices() affects only those opened afterwards.
 */
#include "streaming_server/presentation/ServerSelectorHelper.h"

#include "form_factor/FormFactor.h"
#include "foundation/Logging.h"
#include "router/RouteArguments.h"
#include "streaming_server/presentation/ServerSelection.h"

#include <QJSValue>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQuickWindow>
#include <limits>

namespace {
Q_LOGGING_CATEGORY(lcServerSelectorHelper, "tavelo.playback.ServerSelectorHelper")
} // namespace

namespace tavelo {

namespace {
// A function-local static is built on first call, so setServices() can run early in start-up
// without depending on the initialisation order of other globals.
std::optional<ServerSelectorServices>& servicesSlot() {
    static std::optional<ServerSelectorServices> slot;
    return slot;
}

std::optional<int> numberArgument(const QVariant& value) {
    if (RouteArguments::isNullish(value))
        return std::nullopt;
    const std::optional<qint64> number = RouteArguments::integerValue(value);
    // Without the range check the cast below would change the number: 2147483648 does not fit an
    // int, so it counts as not given.
    if (!number || *number < std::numeric_limits<int>::min() ||
        *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*number);
}

std::optional<MediaListModel> mediaArgument(const QVariant& value) {
    // canConvert() alone also accepts types that merely have a conversion; the exact type test
    // sends those on to the map branch.
    if (value.canConvert<MediaListModel>() &&
        value.metaType() == QMetaType::fromType<MediaListModel>())
        return value.value<MediaListModel>();
    QVariant plain = value;
    // A plain JavaScript object can arrive wrapped in a QJSValue; unwrapping it yields the
    // QVariantMap tested next.
    if (plain.metaType() == QMetaType::fromType<QJSValue>())
        plain = plain.value<QJSValue>().toVariant();
    if (plain.metaType() == QMetaType::fromType<QVariantMap>()) {
        try {
            return MediaListModel::fromJson(QJsonObject::fromVariantMap(plain.toMap()));
        } catch (const std::exception& e) {
            qCWarning(lcServerSelectorHelper) << "Unreadable title:" << e.what();
        }
    }
    return std::nullopt;
}
} // namespace

ServerSelectorHelper* ServerSelectorHelper::instance() {
    static ServerSelectorHelper* single = new ServerSelectorHelper(); // lives for the process
    return single;
}

ServerSelectorHelper* ServerSelectorHelper::create(QQmlEngine*, QJSEngine*) {
    // Without this the QML engine would own the singleton and delete it on shutdown, while
    // instance() would still return the old pointer.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void ServerSelectorHelper::setServices(std::optional<ServerSelectorServices> services) {
    servicesSlot() = std::move(services);
}

ServerSelectorServices ServerSelectorHelper::services() {
    return servicesSlot() ? *servicesSlot() : ServerSelectorServices::defaults();
}

QObject* ServerSelectorHelper::open(QQuickItem* context, const MediaListModel& media,
                                    std::optional<int> seasonNumber,
                                    std::optional<int> episodeNumber) {
    // The form factor is recorded once at start-up; no platform call can fail here.
    const bool tv = FormFactor::instance()->isTv();
    // Checked before the tap, so a call from an item that has left the screen gives no feedback at
    // all.
    if (!context || !context->window())
        return nullptr;
    QQmlEngine* engine = qmlEngine(context);
    if (!engine) {
        qCWarning(lcServerSelectorHelper) << "The calling item belongs to no QML engine";
        return nullptr;
    }
    const ServerSelectorServices actions = services();
    actions.haptic();

    QQmlComponent component(engine, QUrl(tv ? kTvDialogUrl : kSheetUrl));
    // The unique_ptr covers the time before a popup exists: if the build fails, the early return
    // deletes the selection.
    auto selection = std::make_unique<ServerSelection>(
        ServerSelection::Request{media, seasonNumber, episodeNumber, tv}, context, actions);
    QQuickItem* host = context->window()->contentItem();
    // Initial properties are set before the popup's bindings are first evaluated, so the view can
    // read `selection` from the start.
    QObject* popup = component.createWithInitialProperties(
        {{QStringLiteral("selection"), QVariant::fromValue(selection.get())},
         {QStringLiteral("parent"), QVariant::fromValue(host)}},
        qmlContext(context));
    if (!popup) {
        qCWarning(lcServerSelectorHelper)
            << "The selector could not be built:" << component.errorString();
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(popup, QQmlEngine::CppOwnership);
    // The window's content owns it until it closes.
    popup->setParent(host);
    // Ownership moves only after the popup exists; as its child, the selection lives as long as
    // the view bound to it.
    selection.release()->setParent(popup);
    // The popup's type is known only in QML, so the signal is connected by name. deleteLater()
    // waits for the event loop, which lets the other closed() handlers finish first.
    QObject::connect(popup, SIGNAL(closed()), popup, SLOT(deleteLater()));
    QMetaObject::invokeMethod(popup, "open");
    return popup;
}

void ServerSelectorHelper::show(QQuickItem* context, const QVariant& media,
                                const QVariant& seasonNumber, const QVariant& episodeNumber) {
    const std::optional<MediaListModel> title = mediaArgument(media);
    if (!title) {
        qCWarning(lcServerSelectorHelper) << "show() needs a title, got" << media.typeName();
        return;
    }
    open(context, *title, numberArgument(seasonNumber), numberArgument(episodeNumber));
}

} // namespace tavelo
