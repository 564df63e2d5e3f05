#pragma once

#include <QObject>
#include <QQmlEngine>

class QKeyEvent;

namespace tavelo {

// The remote-control key map, in one place: Qt key events become the semantic actions the focus
// root and the focus regions act on. Installed on the application, it also rewrites game-pad
// buttons that Qt has no key name for into the canonical key of their action, so QML only ever
// sees keys this table knows.
class RemoteKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Action { None, Up, Down, Left, Right, Activate, Back, ContextMenu };
    Q_ENUM(Action)
    // What a key does on a player's pointer overlay (keyboard and media keys).
    enum PlayerAction {
        NoPlayerAction,
        TogglePlay,
        SeekBack,
        SeekForward,
        VolumeUp,
        VolumeDown,
        ToggleMute,
        ToggleFullScreen,
        Leave
    };
    Q_ENUM(PlayerAction)

    // Windows virtual keys of the game pad's A and B buttons (VK_GAMEPAD_A / VK_GAMEPAD_B).
    static constexpr quint32 kGamepadA = 0xC3;
    static constexpr quint32 kGamepadB = 0xC4;

    static RemoteKeys* instance();
    static RemoteKeys* create(QQmlEngine*, QJSEngine*);

    // Arrows move; select, enter, numeric-pad enter, space and game-pad A activate; escape, the
    // platform back key and game-pad B go back; the context-menu key opens menus. A key held with
    // Shift, Control, Alt or Meta is not a remote key (the numeric-pad flag is ignored).
    static Action actionFor(int key, Qt::KeyboardModifiers modifiers, quint32 nativeVirtualKey = 0);
    static Action actionFor(const QKeyEvent& event);
    // Space and the media play, pause and play/pause keys play or pause; the arrows seek (left,
    // right) and change the volume (up, down); M mutes, F toggles full screen, escape leaves.
    // Chords are no player keys.
    static PlayerAction playerActionFor(int key, Qt::KeyboardModifiers modifiers);
    static bool isDirection(Action action) { return action >= Up && action <= Right; }
    // The key QML receives for a key Qt cannot name (0 when the event needs no rewrite).
    static int canonicalKeyFor(const QKeyEvent& event);

    Q_INVOKABLE tavelo::RemoteKeys::Action action(int key, int modifiers) const {
        return actionFor(key, Qt::KeyboardModifiers(modifiers));
    }
    Q_INVOKABLE tavelo::RemoteKeys::PlayerAction playerAction(int key, int modifiers) const {
        return playerActionFor(key, Qt::KeyboardModifiers(modifiers));
    }

    // Installs the game-pad rewrite on the application (once).
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit RemoteKeys(QObject* parent = nullptr)
        : QObject(parent) {}
};

} // namespace tavelo
