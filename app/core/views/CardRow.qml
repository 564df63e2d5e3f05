import QtQuick
import Tavelo.Core
// A horizontal row of cards. With `oneStop` (the desktop) the keyboard meets the row as one Tab
// stop: Tab enters it on its current card, Left and Right walk the cards, the card's own Enter and
// Space choose it, and Tab leaves the row. The view hands the focus to its current card, which
// draws its ring and carries the name assistive tools read; the cards then take no Tab of their
// own. Without it (phone, television) every card is its own stop, which the television's focus
// regions move between.
//
//     CardRow {
//         id: cast
//         oneStop: true
//         Accessible.name: "Top Cast"
//         model: members
//         delegate: DetailsCastCard { activeFocusOnTab: !cast.oneStop }
//     }
ListView {
    property bool oneStop: true

    orientation: ListView.Horizontal
    boundsBehavior: Flickable.StopAtBounds
    activeFocusOnTab: oneStop && count > 0
    keyNavigationEnabled: oneStop
    // Each card draws its own focus; the view moves no highlight.
    highlightFollowsCurrentItem: false
    Accessible.role: Accessible.List
}
