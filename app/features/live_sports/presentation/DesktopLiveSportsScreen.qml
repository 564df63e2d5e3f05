import QtQuick
import Tavelo.LiveSports
// The desktop form: wider margins; the back arrow stays, as the page covers the navigation rail.
LiveSportsBody {
    objectName: "desktopLiveSportsScreen"
    sideMargin: 32
    oneStop: true
}
