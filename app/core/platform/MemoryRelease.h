#pragma once

namespace tavelo {

// Gives the C heap's free pages back to the system a moment after a large page has been torn
// down. glibc keeps what was freed in its arenas for later allocations; after the web player
// closes, the web engine's browser side has freed many MiB there that the app may not use again
// for a long time.
class MemoryRelease {
public:
    // Long enough for the web engine to finish its part of the teardown, which it does after the
    // page's own objects are gone.
    static constexpr int kDelayMs = 1500;

    // One trim kDelayMs from now; calls meanwhile share it.
    static void afterTeardown();
};

} // namespace tavelo
