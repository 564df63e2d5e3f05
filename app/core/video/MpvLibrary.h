#pragma once

#include <QString>
#include <mpv/client.h>
#include <mpv/render.h>

namespace tavelo {

// libmpv, loaded when first needed instead of linked: it brings FFmpeg and some two hundred other
// libraries, whose loading would otherwise all come before the app's first frame.
class MpvLibrary {
public:
    // The library, loaded on the first call (from any thread; a second caller waits for a load in
    // progress), or nullptr when it cannot be loaded; error() then says why.
    static const MpvLibrary* load();
    static QString error();
    // The library once load() has succeeded (every player checks that first).
    static const MpvLibrary& api();

    decltype(&::mpv_client_api_version) clientApiVersion = nullptr;
    decltype(&::mpv_error_string) errorString = nullptr;
    decltype(&::mpv_create) create = nullptr;
    decltype(&::mpv_initialize) initialize = nullptr;
    decltype(&::mpv_terminate_destroy) terminateDestroy = nullptr;
    decltype(&::mpv_set_option) setOption = nullptr;
    decltype(&::mpv_set_property_async) setPropertyAsync = nullptr;
    decltype(&::mpv_command_async) commandAsync = nullptr;
    decltype(&::mpv_command_node_async) commandNodeAsync = nullptr;
    decltype(&::mpv_observe_property) observeProperty = nullptr;
    decltype(&::mpv_unobserve_property) unobserveProperty = nullptr;
    decltype(&::mpv_request_log_messages) requestLogMessages = nullptr;
    decltype(&::mpv_wait_event) waitEvent = nullptr;
    decltype(&::mpv_set_wakeup_callback) setWakeupCallback = nullptr;
    decltype(&::mpv_render_context_create) renderContextCreate = nullptr;
    decltype(&::mpv_render_context_set_update_callback) renderContextSetUpdateCallback = nullptr;
    decltype(&::mpv_render_context_update) renderContextUpdate = nullptr;
    decltype(&::mpv_render_context_render) renderContextRender = nullptr;
    decltype(&::mpv_render_context_free) renderContextFree = nullptr;
};

} // namespace tavelo
