import QtQuick
import Tavelo.Core
// A grid of cards laid out in full inside the page's own scrolling: it grows to all its rows and
// leaves the wheel and drags to the page. With `oneStop` (the desktop) the keyboard meets it as
// one Tab stop, as a CardRow, the four arrow keys walking the cards. A cell holds its card and the
// spacing to its right and below, so the grid is one `columnSpacing` wider and one `rowSpacing`
// higher than its cards reach; cards are `cardWidth` wide and as high as the current card unless
// `cardHeight` is given.
//
//     CardGrid {
//         id: grid
//         width: parent.width + columnSpacing
//         columns: 4
//         Accessible.name: "Titles"
//         model: titles
//         delegate: MediaPosterTile { width: grid.cardWidth; activeFocusOnTab: !grid.oneStop }
//     }
GridView {
    property bool oneStop: true
    property int columns: 1
    property real columnSpacing: 12
    property real rowSpacing: 16
    property real cardHeight: currentItem ? currentItem.height : 0
    readonly property real cardWidth: cellWidth - columnSpacing

    // Whole pixels: the view counts its columns as its width over the cell's.
    cellWidth: Math.floor(width / Math.max(1, columns))
    cellHeight: cardHeight + rowSpacing
    // All its rows, each with its spacing below: nothing is left for the view to scroll.
    height: contentHeight
    interactive: false
    activeFocusOnTab: oneStop && count > 0
    keyNavigationEnabled: oneStop
    highlightFollowsCurrentItem: false
    Accessible.role: Accessible.List
}
