import QtQuick
import Tavelo.LiveSports
// The phone form: 16-pixel margins and a back arrow in the header.
LiveSportsBody {
    objectName: "mobileLiveSportsScreen"
    sideMargin: 16
}
