import QtQuick
import Tavelo.Video
// The pointer overlay of the MovieBox player (every device but a television): the native players'
// shared pointer overlay, given this screen's controller as `screen`.
PointerPlayerOverlay {
}
