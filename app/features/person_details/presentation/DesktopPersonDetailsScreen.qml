import QtQuick
import Tavelo.Core
import Tavelo.PersonDetails
// The desktop person page: a 200 × 295 portrait with the facts wrapped beside it, "Known For"
// cards 160 wide, "Filmography" above the filters ("TV Series" for series) and a grid of cards at
// most 180 wide. "Known For" and the credits are one Tab stop each, walked with the arrow keys.
PersonDetailsBody {
    objectName: "desktopPersonDetailsScreen"
    portraitWidth: 200
    portraitHeight: 295
    knownForWidth: 160
    fixedColumns: 0
    maxCellWidth: 180
    tvLabel: "TV Series"
    filmographyHeading: true
    sideMargin: 40
    oneStop: true
}
