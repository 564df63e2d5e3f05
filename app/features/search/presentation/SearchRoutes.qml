pragma Singleton
import QtQuick
import Tavelo.Core
// Where the search pages lead: a film or series to its title page, a person to the person page
// (with the name and portrait already known), a streaming service to its network page and an
// explore genre to its genre page. The desktop shortcuts ask for the search field here.
QtObject {
    // The desktop search field takes the focus (Ctrl+F, "/").
    signal fieldFocusRequested()

    function open(item) {
        if (!item)
            return
        Haptics.light()
        if (item.mediaType === "person")
            Router.push("/person/" + item.id, { name: item.title, profileUrl: item.posterUrl })
        else
            Router.push("/media/" + item.mediaType + "/" + item.id, item)
    }
    // Offered only once the page exists.
    readonly property bool canOpenGenre: Router.hasPage("/genre/:id")
    readonly property bool canOpenNetwork: Router.hasPage("/network/:id")
    function openGenre(genre) {
        Router.push("/genre/" + genre.id, { title: genre.title })
    }
    function openNetwork(name) {
        Router.push("/network/" + encodeURIComponent(name), { title: name })
    }
    function openActiveSearch(query) {
        Router.push("/search/active-search", query === undefined ? null : query)
    }
    function focusField() {
        Router.go("/search")
        fieldFocusRequested()
    }
}
