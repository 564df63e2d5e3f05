import QtQuick
import Tavelo.Core
import Tavelo.PersonDetails
// The phone person page: a 110 × 150 portrait, "Known For" cards 120 wide and a three-column
// grid of credits.
PersonDetailsBody {
    objectName: "mobilePersonDetailsScreen"
}
