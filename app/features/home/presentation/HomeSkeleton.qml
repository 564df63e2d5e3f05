import QtQuick
import Tavelo.Core
import Tavelo.Home
// The phone home while the rows load: a header-sized block, six chips (90 and 70 wide in turn),
// a title, three landscape cards, another title and four posters with two text lines each, all
// pulsing together with `shimmer`. It does not scroll.
Item {
    id: skeleton

    property real shimmer: 0
    property real sideMargin: 18

    objectName: "homeSkeleton"
    clip: true

    Column {
        width: parent.width
        spacing: 16

        ShimmerBox { width: parent.width; height: 390; radius: 0; value: skeleton.shimmer }
        Row {
            x: skeleton.sideMargin
            spacing: 8
            Repeater {
                model: 6
                ShimmerBox { required property int index; width: index % 2 === 0 ? 90 : 70; height: 36; radius: 18; value: skeleton.shimmer }
            }
        }
        ShimmerBox { x: skeleton.sideMargin; width: 160; height: 20; radius: 6; value: skeleton.shimmer }
        Row {
            x: skeleton.sideMargin
            spacing: 12
            Repeater {
                model: 3
                ShimmerBox { width: 230; height: 165; radius: 12; value: skeleton.shimmer }
            }
        }
        ShimmerBox { x: skeleton.sideMargin; width: 140; height: 20; radius: 6; value: skeleton.shimmer }
        Row {
            x: skeleton.sideMargin
            spacing: 12
            Repeater {
                model: 4
                Column {
                    spacing: 6
                    ShimmerBox { width: 120; height: 180; radius: 10; value: skeleton.shimmer }
                    ShimmerBox { width: 100; height: 12; radius: 4; value: skeleton.shimmer }
                    ShimmerBox { width: 64; height: 10; radius: 4; value: skeleton.shimmer }
                }
            }
        }
    }
}
