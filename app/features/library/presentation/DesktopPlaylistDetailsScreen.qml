import QtQuick
import Tavelo.Library
// The desktop (and television) folder page: a wider poster grid and the " Saved Titles" badge.
PlaylistContents {
    objectName: "desktopPlaylistDetailsScreen"
    form: "desktop"
}
