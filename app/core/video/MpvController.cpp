/*
 * Drives one libmpv core. initialize() creates it and applies the options; later requests go out
 * asynchronously under numbered tags, and libmpv's events come back through onWakeup() and
 * drainEvents() to handleEvent(), which turns them into signals. A load made before
 * setRenderReady(true) waits in pending_. The generation last requested and the one mpv has
 * started are kept apart, so closing news of the older media can still carry its own number. While
 * handle_ is null, no request reaches libmpv.
 */
#include "video/MpvController.h"

#include "foundation/Logging.h"
#include "video/MpvCore.h"
#include "video/MpvLibrary.h"
#include "video/MpvNode.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
Q_LOGGING_CATEGORY(lcMpvPlayer, "tavelo.playback.MpvPlayer")
} // namespace

namespace tavelo {
namespace {

using Property = MpvController::Property;

struct ObservedProperty {
    Property id;
    const char* name;
};

// Every property the player mirrors, by its mpv name.
constexpr ObservedProperty observedProperties[] = {
    {Property::TimePos, "time-pos"},
    {Property::Duration, "duration"},
    {Property::CacheTime, "demuxer-cache-time"},
    {Property::Pause, "pause"},
    {Property::PausedForCache, "paused-for-cache"},
    {Property::Seeking, "seeking"},
    {Property::EofReached, "eof-reached"},
    {Property::Volume, "volume"},
    {Property::Mute, "mute"},
    {Property::Speed, "speed"},
    {Property::TrackList, "track-list"},
    {Property::AudioId, "aid"},
    {Property::SubtitleId, "sid"},
    {Property::VideoId, "vid"},
    {Property::SubtitleText, "sub-text"},
    {Property::DisplayWidth, "dwidth"},
    {Property::DisplayHeight, "dheight"},
};

// The only network protocols FFmpeg may open for us, nested ones (HLS segments, keys) included.
const QString protocolWhitelist = QStringLiteral("udp,rtp,tcp,tls,data,file,http,https,crypto");

// Keeps the scheme, host and path of an address and replaces everything from the first "?" or "#"
// up to the next whitespace with "?…". A fragment is therefore shown with a question mark too.
QString redactAddresses(QString text) {
    // Stream addresses carry signatures and tokens in their queries; those stay out of the log.
    static const QRegularExpression query(
        QStringLiteral(R"(([a-z][a-z0-9+.-]*://[^\s?#]*)[?#]\S*)"),
        QRegularExpression::CaseInsensitiveOption);
    return text.replace(query, QStringLiteral("\\1?…"));
}

QString errorText(int error) {
    return QString::fromUtf8(MpvLibrary::api().errorString(error));
}

} // namespace

MpvController::MpvController(MpvOptions options)
    : options_(std::move(options)) {}

MpvController::~MpvController() {
    if (!handle_)
        return;
    // No callback may reach this object once it is gone.
    MpvLibrary::api().setWakeupCallback(handle_, nullptr, nullptr);
    // The video renderer may keep the core alive a little longer: silence it now.
    for (const ObservedProperty& property : observedProperties)
        MpvLibrary::api().unobserveProperty(handle_, quint64(property.id));
    MpvLibrary::api().requestLogMessages(handle_, "no");
    // Sent without waiting for a reply. Releasing core_ below destroys the core only if the
    // renderer holds no share of it; otherwise this command ends playback in the meantime.
    const char* stopCommand[] = {"stop", nullptr};
    MpvLibrary::api().commandAsync(handle_, 0, stopCommand);
    handle_ = nullptr;
    core_.reset();
}

QString MpvController::initialize() {
    mpv_handle* handle = MpvLibrary::api().create();
    if (!handle)
        return QStringLiteral("libmpv could not create a player");
    // The core owns the handle from here on, so a failed start below needs only core_.reset() to
    // destroy it.
    core_ = std::make_shared<MpvCore>(handle);

    const QVariantMap lavfOptions{{QStringLiteral("protocol_whitelist"), protocolWhitelist}};
    // These are applied before the core is initialized, since libmpv reads some of them, such as
    // its script and input settings, only at that point.
    QList<std::pair<const char*, QVariant>> settings = {
        {"vo", QStringLiteral("libmpv")},
        {"hwdec", options_.hwdec},
        {"audio-fallback-to-null", QStringLiteral("yes")},
        {"audio-client-name", QStringLiteral("Tavelo")},
        // Hold the last frame at the end instead of closing the media.
        {"keep-open", QStringLiteral("yes")},
        {"idle", QStringLiteral("yes")},
        // The screens draw subtitle lines themselves from `sub-text`.
        {"sub-visibility", QStringLiteral("no")},
        {"demuxer-max-bytes", QStringLiteral("33554432")},
        {"demuxer-lavf-o", lavfOptions},
        {"stream-lavf-o", lavfOptions},
        // Frames are queued at their display time, so rendering never waits inside the
        // scene graph's frame.
        {"video-timing-offset", QStringLiteral("0")},
        {"ytdl", QStringLiteral("no")},
        {"load-scripts", QStringLiteral("no")},
        {"input-default-bindings", QStringLiteral("no")},
        {"input-vo-keyboard", QStringLiteral("no")},
    };
    // An empty audio output or title is not passed on, which leaves mpv's own default in place.
    if (!options_.audioOutput.isEmpty())
        settings.append({"ao", options_.audioOutput});
    if (!options_.title.isEmpty())
        settings.append({"title", options_.title});
    settings.append(
        {"tls-verify", options_.tlsVerify ? QStringLiteral("yes") : QStringLiteral("no")});
    if (options_.tlsVerify && !options_.tlsCaFile.isEmpty())
        settings.append({"tls-ca-file", options_.tlsCaFile});
    // Without hardware decoding there is nothing to share with OpenGL: skip probing for it.
    if (options_.hwdec == QLatin1String("no"))
        settings.append({"gpu-hwdec-interop", QStringLiteral("no")});
    for (const auto& [name, value] : settings) {
        MpvNode node(value);
        const int result = MpvLibrary::api().setOption(handle, name, MPV_FORMAT_NODE, node.get());
        // A refused option is logged and the rest still apply; it does not make initialize() fail.
        if (result < 0)
            qCWarning(lcMpvPlayer) << "Option" << name << "refused:" << errorText(result);
    }
    MpvLibrary::api().requestLogMessages(handle, "error");

    const int result = MpvLibrary::api().initialize(handle);
    if (result < 0) {
        core_.reset();
        return QStringLiteral("libmpv could not start: ") + errorText(result);
    }
    // Set only once the core has started, so after a failed start the guards on handle_ turn
    // requests and the destructor's clean-up into no-ops.
    handle_ = handle;
    // The enum value doubles as libmpv's reply number: a change of `pause` comes back as 4, which
    // is Property::Pause, and is emitted as such. The destructor uses the same numbers to end the
    // observation.
    for (const ObservedProperty& property : observedProperties)
        MpvLibrary::api().observeProperty(handle_, quint64(property.id), property.name,
                                          MPV_FORMAT_NODE);
    MpvLibrary::api().setWakeupCallback(handle_, &MpvController::onWakeup, this);
    return {};
}

void MpvController::onWakeup(void* controller) {
    // Called on one of libmpv's threads: never call libmpv here, only queue the drain.
    auto* self = static_cast<MpvController*>(controller);
    // Only the wakeup that turns the flag from false to true queues a drain, so a burst of wakeups
    // costs one queued call.
    if (!self->drainQueued_.exchange(true))
        QMetaObject::invokeMethod(self, &MpvController::drainEvents, Qt::QueuedConnection);
}

void MpvController::drainEvents() {
    // Cleared before the queue is read: an event that arrives during the loop then queues another
    // drain. Cleared afterwards, the wakeup for an event that came just after the last read would
    // be lost.
    drainQueued_ = false;
    while (handle_) {
        // A timeout of 0 makes this return at once, with MPV_EVENT_NONE when the queue is empty,
        // so the thread's event loop is not held up.
        const mpv_event* event = MpvLibrary::api().waitEvent(handle_, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
    // libmpv hands out queued events before log lines, so a failure is reported only once the
    // lines logged before it have been read too.
    if (failure_) {
        QString message = errorText(failure_->error);
        if (!firstErrorLine_.isEmpty())
            message += QStringLiteral(" (") + firstErrorLine_ + QLatin1Char(')');
        // The failure is copied and cleared before the signal, so a directly connected slot
        // already finds the state reset.
        const quint64 generation = failure_->generation;
        failure_.reset();
        Q_EMIT fileFailed(generation, message);
    }
}

// Numbers a request and remembers what it was for until its reply arrives. Tags start at 1, so the
// initial loadTag_ of 0 matches none of them.
quint64 MpvController::tag(const QString& what) {
    const quint64 value = nextTag_++;
    requests_.insert(value, what);
    return value;
}

void MpvController::load(const QString& target, const QVariantMap& fileOptions,
                         quint64 generation) {
    PendingLoad load{target, fileOptions, generation};
    if (!renderReady_) {
        // Only one load can wait: a later one replaces it, and no signal is emitted for the load
        // that was dropped.
        pending_ = std::move(load);
        return;
    }
    issueLoad(load);
}

void MpvController::issueLoad(const PendingLoad& load) {
    if (!handle_)
        return;
    loadTag_ = tag(QStringLiteral("loadfile"));
    loadGeneration_ = load.generation;
    // Lines logged for earlier media must not end up in the failure message of this one.
    firstErrorLine_.clear();
    MpvNode node(loadCommand(load.target, load.fileOptions));
    const int result = MpvLibrary::api().commandNodeAsync(handle_, loadTag_, node.get());
    // A request refused on the spot gets no reply event, so its tag is removed and the failure
    // reported here.
    if (result < 0) {
        requests_.remove(loadTag_);
        Q_EMIT fileFailed(load.generation, errorText(result));
    }
}

QVariantMap MpvController::loadCommand(const QString& target, const QVariantMap& fileOptions) {
    QVariantMap command{{QStringLiteral("name"), QStringLiteral("loadfile")},
                        {QStringLiteral("url"), target},
                        {QStringLiteral("flags"), QStringLiteral("replace")}};
    if (!fileOptions.isEmpty())
        command.insert(QStringLiteral("options"), fileOptions);
    return command;
}

// Going back to false does not touch media already loaded; it only makes later loads wait.
void MpvController::setRenderReady(bool ready) {
    renderReady_ = ready;
    if (ready && pending_) {
        const PendingLoad load = std::move(*pending_);
        // Emptied before the load is issued, so a second report of readiness does not issue it
        // again.
        pending_.reset();
        issueLoad(load);
    }
}

void MpvController::setMpvProperty(const QString& name, const QVariant& value) {
    if (!handle_)
        return;
    MpvNode node(value);
    const QByteArray key = name.toUtf8();
    const quint64 requestTag = tag(QStringLiteral("set ") + name);
    if (MpvLibrary::api().setPropertyAsync(handle_, requestTag, key.constData(), MPV_FORMAT_NODE,
                                           node.get()) < 0)
        requests_.remove(requestTag);
}

void MpvController::command(const QVariantList& args) {
    if (!handle_ || args.isEmpty())
        return;
    MpvNode node(args);
    const quint64 requestTag = tag(args.first().toString());
    const int result = MpvLibrary::api().commandNodeAsync(handle_, requestTag, node.get());
    if (result < 0) {
        requests_.remove(requestTag);
        qCWarning(lcMpvPlayer) << args.first().toString() << "refused:" << errorText(result);
    }
}

void MpvController::stop() {
    // Without this, a load still waiting would start at the next setRenderReady(true), although
    // playback had been stopped.
    pending_.reset();
    command({QStringLiteral("stop")});
}

void MpvController::handleEvent(const mpv_event& event) {
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto* property = static_cast<const mpv_event_property*>(event.data);
        // A property that has no value at the moment arrives without a node, and is passed on as
        // an invalid QVariant.
        const QVariant value =
            property->format == MPV_FORMAT_NODE
                ? MpvNode::toVariant(*static_cast<const mpv_node*>(property->data))
                : QVariant();
        Q_EMIT propertyChanged(int(event.reply_userdata), value);
        break;
    }
    // If media 7 plays and 8 is requested, loadGeneration_ is 8 at once, but the end of 7 is still
    // reported as 7, because fileGeneration_ moves to 8 only here.
    case MPV_EVENT_START_FILE:
        // Events from here on are about the latest load; those before were about older media.
        fileGeneration_ = loadGeneration_;
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        Q_EMIT playbackRestarted(fileGeneration_);
        break;
    case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        // Ends without an error are signalled immediately, with reachedEnd true only for a real
        // end of file. Errors are held in failure_ until drainEvents() has emptied the queue.
        if (end->reason != MPV_END_FILE_REASON_ERROR) {
            Q_EMIT fileClosed(fileGeneration_, end->reason == MPV_END_FILE_REASON_EOF);
            break;
        }
        failure_ = Failure{fileGeneration_, end->error};
        break;
    }
    case MPV_EVENT_COMMAND_REPLY:
    case MPV_EVENT_SET_PROPERTY_REPLY: {
        // Taking the entry out keeps the table down to requests still awaiting a reply.
        const QString what = requests_.take(event.reply_userdata);
        // A loadfile command that fails is reported under the generation requested, since mpv may
        // not have started that file. A failed reply to an older loadfile has another tag and only
        // reaches the log.
        if (event.error < 0 && event.reply_userdata == loadTag_) {
            Q_EMIT fileFailed(loadGeneration_, errorText(event.error));
            break;
        }
        if (event.error < 0 && !what.isEmpty())
            qCWarning(lcMpvPlayer).noquote() << what << "failed:" << errorText(event.error);
        break;
    }
    case MPV_EVENT_LOG_MESSAGE: {
        const auto* message = static_cast<const mpv_event_log_message*>(event.data);
        const QString text = redactAddresses(QString::fromUtf8(message->text).trimmed());
        // Only the first line since the latest load is kept for the failure message; later ones
        // are just logged.
        if (firstErrorLine_.isEmpty())
            firstErrorLine_ = text;
        qCWarning(lcMpvPlayer).noquote()
            << "mpv" << QString::fromUtf8(message->prefix) + QLatin1Char(':') << text;
        break;
    }
    default:
        break;
    }
}

// Items follow the map's key order. For example, Accept with "a,b" and X-Id with "1" give `Accept:
// a\,b,X-Id: 1`, where only the unescaped comma separates headers.
QString MpvController::headerFieldsOption(const QVariantMap& headers) {
    static const QRegularExpression badName(QStringLiteral(R"([\s:])"));
    QStringList items;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        // Trimming comes before the checks, so a line break at the end of a value is simply
        // removed, while one inside it drops the header.
        const QString name = it.key().trimmed();
        const QString value = it.value().toString().trimmed();
        // A line break would let a value add headers of its own; a trailing backslash would
        // swallow the separator that follows it in mpv's list syntax.
        const bool unsafe = name.isEmpty() || name.contains(badName) ||
                            value.contains(QLatin1Char('\r')) ||
                            value.contains(QLatin1Char('\n')) || value.contains(QChar(0)) ||
                            value.endsWith(QLatin1Char('\\'));
        if (unsafe) {
            qCWarning(lcMpvPlayer) << "Dropping request header" << name;
            continue;
        }
        QString item = name + QStringLiteral(": ") + value;
        item.replace(QLatin1Char(','), QStringLiteral("\\,"));
        items << item;
    }
    return items.join(QLatin1Char(','));
}

} // namespace tavelo
