import QtQuick
import Tavelo.LiveSports
// The television form: no back arrow (the remote's back key closes the page) and larger margins;
// the arrows walk the chips and cards.
LiveSportsBody {
    objectName: "tvLiveSportsScreen"
    tv: true
    showBack: false
    sideMargin: 48
}
