pragma Singleton
import QtQuick
// The explore genres' badges: a glyph per icon name and a two-colour gradient per position.
QtObject {
    // Plain symbols every bundled font draws (no colour emoji on televisions and Linux).
    readonly property var glyphs: ({
        lightning: "\u26A1", rocket: "\u2708", theatre: "\u263A", night: "\u263E",
        laugh: "\u263B", animation: "\u2736", brain: "\u273A", heart: "\u2665"
    })
    readonly property var gradients: [
        ["#FF512F", "#DD2476"], ["#4776E6", "#8E54E9"], ["#F7971E", "#FFD200"], ["#232526", "#8E0E00"],
        ["#11998E", "#38EF7D"], ["#FC5C7D", "#6A82FB"], ["#434343", "#7F00FF"], ["#FF758C", "#FF7EB3"]
    ]
    function glyph(name) { return glyphs[name] || "\u2605" }
    function from(index) { return gradients[index % gradients.length][0] }
    function to(index) { return gradients[index % gradients.length][1] }
}
