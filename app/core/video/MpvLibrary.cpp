/*
 * Finds libmpv at run time and fills a table of function pointers with its entry points, once per
 * process. load(), error() and api() all go through loaded(), whose first call runs loadNow(): it
 * tries the candidate file names in turn, then resolves the symbols one by one. The table, success
 * flag and error text stay constant from then on, so a failed load is not tried again.
 */
#include "video/MpvLibrary.h"

#include <QLibrary>
#include <QStringList>
#include <mutex>
#include <stdexcept>

namespace tavelo {
namespace {
struct Loaded {
    MpvLibrary api;
    bool ok = false;
    QString error;
};

// The names libmpv's client API 2 ships under, or the file TAVELO_MPV_LIBRARY names (a build
// that bundles its own copy).
QStringList candidateNames() {
    const QString chosen = qEnvironmentVariable("TAVELO_MPV_LIBRARY");
    // A chosen file is the only candidate: if it fails to load, the usual names are not tried.
    if (!chosen.isEmpty())
        return {chosen};
#if defined(Q_OS_WIN)
    return {QStringLiteral("libmpv-2"), QStringLiteral("mpv-2")};
#elif defined(Q_OS_MACOS)
    return {QStringLiteral("libmpv.2"), QStringLiteral("libmpv")};
#else
    return {QStringLiteral("libmpv.so.2")};
#endif
}

// Writes the symbol's address to `into`, or null along with an error naming the file and the
// symbol. The cast is unchecked, so `name` must be the function that the pointer's type was
// declared from.
template <typename Function>
bool resolve(QLibrary& library, const char* name, Function& into, QString& error) {
    into = reinterpret_cast<Function>(library.resolve(name));
    if (!into)
        error = QStringLiteral("%1 has no %2").arg(library.fileName(), QLatin1String(name));
    return into != nullptr;
}

Loaded loadNow() {
    Loaded loaded;
    // Never unloaded: libmpv's own threads may outlive any owner here.
    static QLibrary library;
    QStringList failures;
    // The first name that loads wins. If none does, the reason for each attempt is kept, so two
    // failed names give two messages joined by "; ".
    for (const QString& name : candidateNames()) {
        library.setFileName(name);
        if (library.load())
            break;
        failures << library.errorString();
    }
    if (!library.isLoaded()) {
        loaded.error = failures.join(QStringLiteral("; "));
        return loaded;
    }
    MpvLibrary& a = loaded.api;
    QString& e = loaded.error;
    // The && chain stops at the first missing symbol: the error names that one and the pointers
    // after it stay null. This is why load() hands out the table only when `ok` is true.
    loaded.ok = resolve(library, "mpv_client_api_version", a.clientApiVersion, e) &&
                resolve(library, "mpv_error_string", a.errorString, e) &&
                resolve(library, "mpv_create", a.create, e) &&
                resolve(library, "mpv_initialize", a.initialize, e) &&
                resolve(library, "mpv_terminate_destroy", a.terminateDestroy, e) &&
                resolve(library, "mpv_set_option", a.setOption, e) &&
                resolve(library, "mpv_set_property_async", a.setPropertyAsync, e) &&
                resolve(library, "mpv_command_async", a.commandAsync, e) &&
                resolve(library, "mpv_command_node_async", a.commandNodeAsync, e) &&
                resolve(library, "mpv_observe_property", a.observeProperty, e) &&
                resolve(library, "mpv_unobserve_property", a.unobserveProperty, e) &&
                resolve(library, "mpv_request_log_messages", a.requestLogMessages, e) &&
                resolve(library, "mpv_wait_event", a.waitEvent, e) &&
                resolve(library, "mpv_set_wakeup_callback", a.setWakeupCallback, e) &&
                resolve(library, "mpv_render_context_create", a.renderContextCreate, e) &&
                resolve(library, "mpv_render_context_set_update_callback",
                        a.renderContextSetUpdateCallback, e) &&
                resolve(library, "mpv_render_context_update", a.renderContextUpdate, e) &&
                resolve(library, "mpv_render_context_render", a.renderContextRender, e) &&
                resolve(library, "mpv_render_context_free", a.renderContextFree, e);
    return loaded;
}

const Loaded& loaded() {
    // A function-local static: the first caller loads, concurrent callers wait for it.
    static const Loaded once = loadNow();
    return once;
}
} // namespace

const MpvLibrary* MpvLibrary::load() {
    return loaded().ok ? &loaded().api : nullptr;
}

// Goes through loaded() as well, so calling this first triggers the load. The text is empty after
// a success.
QString MpvLibrary::error() {
    return loaded().error;
}

const MpvLibrary& MpvLibrary::api() {
    const MpvLibrary* library = load();
    if (!library)
        throw std::logic_error("libmpv is used before it was loaded");
    return *library;
}

} // namespace tavelo
