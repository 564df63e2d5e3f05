import QtQuick
import Tavelo.NetworkMedia
// The desktop form: a 400-pixel header with its title always shown, twelve skeleton tiles, tiles
// at most 180 wide and " Titles Available".
NetworkMediaBody {
    objectName: "desktopNetworkMediaScreen"
    desktop: true
    headerHeight: 400
    skeletonCount: 12
    countSuffix: " Titles Available"
    sideMargin: 40
}
