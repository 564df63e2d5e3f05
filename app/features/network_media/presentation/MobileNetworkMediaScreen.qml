import QtQuick
import Tavelo.NetworkMedia
// The phone form: a 340-pixel collapsing header whose title fades in once scrolled, nine
// skeleton tiles and a three-column grid; a pull down starts again.
NetworkMediaBody {
    objectName: "mobileNetworkMediaScreen"
}
