/*
 * Drives an app window on an X display with synthetic keys, pointer moves and button presses. The
 * constructor loads Xlib and XTest at run time into a table of function pointers and opens the
 * display; attach() then finds the window by title and stores it for the later calls. Each input
 * method first goes through ensureFocus(), because XTest events go to whatever has the focus or
 * lies under the pointer, not to a named window. Failures come back as false, and several also
 * leave a text in problem_.
 */
#include "FakeRemote.h"

#include <QDeadlineTimer>
#include <QThread>
#include <atomic>
#include <dlfcn.h>

namespace tavelo::test {

namespace {

using XWindow = unsigned long;
using XAtom = unsigned long;
using XTime = unsigned long;

constexpr XTime kCurrentTime = 0;
constexpr int kRevertToParent = 2;
constexpr int kIsViewable = 2;
constexpr int kClientMessage = 33;
// XGetInputFocus gives this instead of a window id when the focus follows the pointer.
constexpr XWindow kPointerRoot = 1;

// The leading members of Xlib's XWindowAttributes, laid out as Xlib does.
struct WindowAttributes {
    // Xlib fills in the whole struct, so the members must keep their order and sizes even though
    // only the position, size and mapState are read here.
    int x, y, width, height, borderWidth, depth;
    void* visual;
    XWindow root;
    int windowClass, bitGravity, winGravity, backingStore;
    unsigned long backingPlanes, backingPixel;
    int saveUnder;
    unsigned long colormap;
    int mapInstalled, mapState;
    long allEventMasks, yourEventMask, doNotPropagateMask;
    int overrideRedirect;
    void* screen;
};

// Xlib's XClientMessageEvent inside the 24-long XEvent union.
union ClientMessage {
    struct {
        int type;
        unsigned long serial;
        int sendEvent;
        void* display;
        XWindow window;
        XAtom messageType;
        int format;
        long data[5];
    } message;
    // XSendEvent expects a full XEvent, so the padding gives the object that size: 24 longs, or
    // 192 bytes where a long has 8.
    long pad[24];
};

// Errors are expected (a window that went away between two calls); Xlib's default handler would
// end the test process.
std::atomic<int> lastXError{0};
int ignoreXError(void*, void* event) {
    // XErrorEvent: int type; Display*; XID resourceid; unsigned long serial; unsigned char
    // error_code; ...
    struct ErrorEvent {
        int type;
        void* display;
        unsigned long resource;
        unsigned long serial;
        unsigned char code;
    };
    // Only the latest code is kept. Xlib reports errors some time after the request, so callers
    // set this to 0, send, and sync before they read it.
    lastXError = static_cast<ErrorEvent*>(event)->code;
    return 0;
}

// These are keysyms, which press() translates to keycodes through the display's keymap. The 0 at
// the end is reached only by a value outside the enum.
unsigned long keysym(FakeRemote::Key key) {
    switch (key) {
    case FakeRemote::Key::Up:
        return 0xff52;
    case FakeRemote::Key::Down:
        return 0xff54;
    case FakeRemote::Key::Left:
        return 0xff51;
    case FakeRemote::Key::Right:
        return 0xff53;
    case FakeRemote::Key::Select:
        return 0xff0d; // Return
    case FakeRemote::Key::Back:
        return 0xff1b; // Escape
    }
    return 0;
}

} // namespace

// The signatures stand in for Xlib's own, with void* for its Display pointer. dlsym() returns
// untyped addresses, so the compiler cannot check them: each must match the C function in argument
// count, order and size.
struct FakeRemote::Api {
    void* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(void*) = nullptr;
    int (*sync)(void*, int) = nullptr;
    XWindow (*defaultRootWindow)(void*) = nullptr;
    int (*queryTree)(void*, XWindow, XWindow*, XWindow*, XWindow**, unsigned int*) = nullptr;
    int (*fetchName)(void*, XWindow, char**) = nullptr;
    int (*free)(void*) = nullptr;
    int (*getWindowAttributes)(void*, XWindow, WindowAttributes*) = nullptr;
    int (*getInputFocus)(void*, XWindow*, int*) = nullptr;
    int (*setInputFocus)(void*, XWindow, int, XTime) = nullptr;
    unsigned char (*keysymToKeycode)(void*, unsigned long) = nullptr;
    XAtom (*internAtom)(void*, const char*, int) = nullptr;
    int (*sendEvent)(void*, XWindow, int, long, void*) = nullptr;
    void* (*setErrorHandler)(int (*)(void*, void*)) = nullptr;
    int (*fakeKey)(void*, unsigned int, int, unsigned long) = nullptr;
    int (*fakeMotion)(void*, int, int, int, unsigned long) = nullptr;
    int (*fakeButton)(void*, unsigned int, int, unsigned long) = nullptr;
};

namespace {
// Fn is deduced from the member passed in, so each address is cast to that member's own signature.
template <typename Fn> bool load(void* library, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(::dlsym(library, name));
    return fn != nullptr;
}
} // namespace

FakeRemote::FakeRemote(const QString& display)
    : api_(std::make_unique<Api>()) {
    x11_ = ::dlopen("libX11.so.6", RTLD_NOW);
    xtst_ = ::dlopen("libXtst.so.6", RTLD_NOW);
    if (!x11_ || !xtst_) {
        problem_ = QStringLiteral("libX11.so.6 or libXtst.so.6 is missing (scripts/setup)");
        return;
    }
    Api& a = *api_;
    // The chain stops at the first name not found and leaves the later pointers null. The display
    // is opened only after all have loaded, so a non-null display_ means the whole table can be
    // called.
    const bool loaded =
        load(x11_, "XOpenDisplay", a.openDisplay) && load(x11_, "XCloseDisplay", a.closeDisplay) &&
        load(x11_, "XSync", a.sync) && load(x11_, "XDefaultRootWindow", a.defaultRootWindow) &&
        load(x11_, "XQueryTree", a.queryTree) && load(x11_, "XFetchName", a.fetchName) &&
        load(x11_, "XFree", a.free) && load(x11_, "XGetWindowAttributes", a.getWindowAttributes) &&
        load(x11_, "XGetInputFocus", a.getInputFocus) &&
        load(x11_, "XSetInputFocus", a.setInputFocus) &&
        load(x11_, "XKeysymToKeycode", a.keysymToKeycode) &&
        load(x11_, "XInternAtom", a.internAtom) && load(x11_, "XSendEvent", a.sendEvent) &&
        load(x11_, "XSetErrorHandler", a.setErrorHandler) &&
        load(xtst_, "XTestFakeKeyEvent", a.fakeKey) &&
        load(xtst_, "XTestFakeMotionEvent", a.fakeMotion) &&
        load(xtst_, "XTestFakeButtonEvent", a.fakeButton);
    if (!loaded) {
        problem_ = QStringLiteral("the X libraries lack a function the remote needs");
        return;
    }
    // The handler applies to the whole process, not just to this connection.
    a.setErrorHandler(&ignoreXError);
    display_ = a.openDisplay(display.toLocal8Bit().constData());
    if (!display_)
        problem_ = QStringLiteral("cannot open display ") + display;
}

// The display is closed first, since closeDisplay is code inside libX11. libXtst depends on libX11
// and so is released before it.
FakeRemote::~FakeRemote() {
    if (display_)
        api_->closeDisplay(display_);
    if (xtst_)
        ::dlclose(xtst_);
    if (x11_)
        ::dlclose(x11_);
}

// Looks only at direct children of the root window and returns the first viewable one with exactly
// this title, or 0. Xlib allocates both the child list and each name, so both go back through
// XFree.
XWindow FakeRemote::findWindow(const QString& title) const {
    const Api& a = *api_;
    XWindow root = 0, parent = 0;
    XWindow* children = nullptr;
    unsigned int count = 0;
    if (!a.queryTree(display_, a.defaultRootWindow(display_), &root, &parent, &children, &count))
        return 0;
    XWindow found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        WindowAttributes attributes{};
        // A window can vanish after the tree was read; the call then fails and the window is
        // skipped.
        if (!a.getWindowAttributes(display_, children[i], &attributes) ||
            attributes.mapState != kIsViewable)
            continue;
        char* name = nullptr;
        if (a.fetchName(display_, children[i], &name) && name) {
            if (QString::fromUtf8(name) == title)
                found = children[i];
            a.free(name);
        }
    }
    if (children)
        a.free(children);
    return found;
}

// Looks every 100 ms until the window is viewable, and at least once even with a timeout of 0.
// Finding it is not enough: the result is true only if it also holds the keyboard focus.
bool FakeRemote::attach(const QString& title, int timeoutMs) {
    if (!ready())
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    while ((window_ = findWindow(title)) == 0) {
        if (deadline.hasExpired()) {
            problem_ = QStringLiteral("no window named \"%1\" was shown").arg(title);
            return false;
        }
        QThread::msleep(100);
    }
    XWindow focus = 0;
    int revert = 0;
    api_->getInputFocus(display_, &focus, &revert);
    if (focus != window_)
        qInfo("[FakeRemote] the window 0x%lx was shown without the keyboard focus (focus: %s)",
              window_,
              focus == kPointerRoot ? "following the pointer"
                                    : QByteArray::number(qulonglong(focus), 16).constData());
    const bool focused = ensureFocus();
    // Taking the focus during attach is not counted as a later loss.
    focusRestores_ = 0;
    return focused;
}

// X gives the position relative to the parent. findWindow() picks children of the root, so here it
// is also the position on the screen, which click() and drag() add to their points. The result is
// empty when the window is gone.
QRect FakeRemote::windowGeometry() const {
    WindowAttributes attributes{};
    if (!window_ || !api_->getWindowAttributes(display_, window_, &attributes))
        return {};
    return QRect(attributes.x, attributes.y, attributes.width, attributes.height);
}

// Returns true at once if the window has the focus; otherwise takes it back and asks the server
// whether that worked.
bool FakeRemote::ensureFocus() {
    const Api& a = *api_;
    XWindow focus = 0;
    int revert = 0;
    a.getInputFocus(display_, &focus, &revert);
    if (focus == window_)
        return true;
    // One restore from pointer-following focus passes silently; a second one, or a focus held by
    // another window, is logged. The counter goes up either way.
    if (focusRestores_++ > 0 || focus != kPointerRoot)
        qInfo("[FakeRemote] the focus had moved to 0x%lx; given back to the window", focus);
    // The pointer over the window too: should the focus fall back to following the pointer, the
    // keys still reach this window.
    const QRect geometry = windowGeometry();
    if (geometry.isEmpty()) {
        problem_ = QStringLiteral("the window is gone");
        return false;
    }
    // Screen -1 means the one the pointer is on.
    a.fakeMotion(display_, -1, geometry.center().x(), geometry.center().y(), 0);
    lastXError = 0;
    a.setInputFocus(display_, window_, kRevertToParent, kCurrentTime);
    // Requests are buffered, so the sync makes the server handle this one and deliver its error
    // before the focus and lastXError are read.
    a.sync(display_, 0);
    a.getInputFocus(display_, &focus, &revert);
    if (focus != window_) {
        problem_ = QStringLiteral("the window did not take the keyboard focus (X error %1)")
                       .arg(lastXError.load());
        return false;
    }
    return true;
}

// Sends a press and its release; true means they were sent, not that the app reacted.
bool FakeRemote::press(Key key) {
    if (!window_ || !ensureFocus())
        return false;
    const Api& a = *api_;
    const unsigned int code = a.keysymToKeycode(display_, keysym(key));
    a.fakeKey(display_, code, 1, 0);
    a.fakeKey(display_, code, 0, 0);
    a.sync(display_, 0);
    return true;
}

// The point is relative to the window: with the window at (100, 50), a click at (10, 20) lands on
// (110, 70) of the screen.
bool FakeRemote::click(QPoint point) {
    if (!window_ || !ensureFocus())
        return false;
    const QRect geometry = windowGeometry();
    const Api& a = *api_;
    a.fakeMotion(display_, -1, geometry.x() + point.x(), geometry.y() + point.y(), 0);
    a.sync(display_, 0);
    // Apart, as a finger's touch: a press and release in the same instant can be read as nothing.
    QThread::msleep(30);
    a.fakeButton(display_, 1, 1, 0);
    a.sync(display_, 0);
    QThread::msleep(60);
    a.fakeButton(display_, 1, 0, 0);
    a.sync(display_, 0);
    return true;
}

bool FakeRemote::drag(QPoint from, QPoint to) {
    if (!window_ || !ensureFocus())
        return false;
    // Read once, so the window must stay in place during the drag.
    const QPoint origin = windowGeometry().topLeft();
    const Api& a = *api_;
    const auto moveTo = [&](QPoint p) {
        a.fakeMotion(display_, -1, origin.x() + p.x(), origin.y() + p.y(), 0);
        a.sync(display_, 0);
    };
    moveTo(from);
    QThread::msleep(30);
    a.fakeButton(display_, 1, 1, 0);
    a.sync(display_, 0);
    // In steps, as fast as a finger: a jump straight to the end is not a swipe.
    constexpr int kSteps = 20;
    for (int i = 1; i <= kSteps; ++i) {
        QThread::msleep(16);
        // Multiplying before dividing keeps the steps even and ends exactly on the target. From
        // (100, 500) to (300, 500), step 1 is at x = 110, step 10 at 200 and step 20 at 300, after
        // about 320 ms.
        moveTo(from + (to - from) * i / kSteps);
    }
    // The pointer rests at the end before the button is let go, so the release does not come in
    // mid-movement.
    QThread::msleep(100);
    a.fakeButton(display_, 1, 0, 0);
    a.sync(display_, 0);
    return true;
}

// Asks the window to close as a window manager would, so the app can shut down by itself. True
// means the message went out without an X error, not that the window has closed.
bool FakeRemote::requestClose() {
    if (!window_)
        return false;
    const Api& a = *api_;
    ClientMessage event{};
    event.message.type = kClientMessage;
    event.message.display = display_;
    event.message.window = window_;
    event.message.messageType = a.internAtom(display_, "WM_PROTOCOLS", 0);
    // Format 32 marks data as longs: the first holds the protocol atom, the second a time stamp.
    event.message.format = 32;
    event.message.data[0] = long(a.internAtom(display_, "WM_DELETE_WINDOW", 0));
    event.message.data[1] = long(kCurrentTime);
    lastXError = 0;
    // With an event mask of 0, the event goes to the client that created the window.
    a.sendEvent(display_, window_, 0, 0, &event);
    a.sync(display_, 0);
    return lastXError == 0;
}

} // namespace tavelo::test
