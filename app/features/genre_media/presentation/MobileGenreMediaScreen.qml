import QtQuick
import Tavelo.GenreMedia
// The phone form: a 340-pixel collapsing header whose title fades in once scrolled, nine
// skeleton tiles and a three-column grid; a pull down starts again.
GenreMediaBody {
    objectName: "mobileGenreMediaScreen"
}
