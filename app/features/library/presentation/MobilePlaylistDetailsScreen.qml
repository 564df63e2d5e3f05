import QtQuick
import Tavelo.Library
// The phone folder page: three poster columns and the " Saved" badge.
PlaylistContents {
    objectName: "mobilePlaylistDetailsScreen"
    form: "phone"
}
