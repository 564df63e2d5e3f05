import QtQuick

// Stands in for SettingsBloc in view tests: its values and choices, recording the events the
// screen sends. `apply` mimics a change that was stored.
QtObject {
    property string theme: "Dark"
    property string accentColorName: "Neon Green"
    property color accentColorValue: "#69F0AE"
    property string autoDelete: "Never"
    readonly property var accentColors: [
        { name: "Neon Green", color: "#69F0AE" }, { name: "Vibrant Orange", color: "#FF5A26" },
        { name: "Ocean Blue", color: "#2196F3" }, { name: "Amethyst Purple", color: "#9C27B0" },
        { name: "Crimson Red", color: "#E53935" }, { name: "Golden Yellow", color: "#FFC107" }
    ]
    property var sent: []

    function changeTheme(theme) { sent = sent.concat([["theme", theme]]); this.theme = theme }
    function changeAccentColor(name, color) {
        sent = sent.concat([["accent", name, color.toString()]])
        accentColorName = name
        accentColorValue = color
    }
    function changeAutoDelete(choice) { sent = sent.concat([["autoDelete", choice]]); autoDelete = choice }
}
