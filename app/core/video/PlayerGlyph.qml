import QtQuick

// The player's symbols, drawn as simple shapes so they look the same with any font:
// "play", "pause", "rewind", "forward", "back", "settings", "fullscreen", "aspect", "next",
// "volume_off", "volume_low", "volume_high", "error", "check", "chevron".
Canvas {
    id: glyph

    property string name: "play"
    property color color: "white"

    implicitWidth: 24
    implicitHeight: 24
    antialiasing: true

    onNameChanged: requestPaint()
    onColorChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const s = Math.min(width, height)
        if (s <= 0)
            return
        ctx.save()
        ctx.translate((width - s) / 2, (height - s) / 2)
        ctx.scale(s / 24, s / 24)
        ctx.fillStyle = glyph.color
        ctx.strokeStyle = glyph.color
        ctx.lineWidth = 2
        ctx.lineCap = "round"
        ctx.lineJoin = "round"
        const tri = (x0, y0, x1, y1, x2, y2) => {
            ctx.beginPath(); ctx.moveTo(x0, y0); ctx.lineTo(x1, y1); ctx.lineTo(x2, y2)
            ctx.closePath(); ctx.fill()
        }
        const line = (pts) => {
            ctx.beginPath(); ctx.moveTo(pts[0], pts[1])
            for (let i = 2; i < pts.length; i += 2) ctx.lineTo(pts[i], pts[i + 1])
            ctx.stroke()
        }
        const speaker = () => {
            ctx.beginPath(); ctx.moveTo(3, 9); ctx.lineTo(7, 9); ctx.lineTo(12, 4); ctx.lineTo(12, 20)
            ctx.lineTo(7, 15); ctx.lineTo(3, 15); ctx.closePath(); ctx.fill()
        }
        switch (name) {
        case "play": tri(7, 4, 20, 12, 7, 20); break
        case "pause": ctx.fillRect(6, 4, 4, 16); ctx.fillRect(14, 4, 4, 16); break
        case "rewind": tri(12, 6, 3, 12, 12, 18); tri(21, 6, 12, 12, 21, 18); break
        case "forward": tri(3, 6, 12, 12, 3, 18); tri(12, 6, 21, 12, 12, 18); break
        case "next": tri(5, 5, 15, 12, 5, 19); ctx.fillRect(16, 5, 3, 14); break
        case "back": line([20, 12, 5, 12]); line([11, 6, 5, 12, 11, 18]); break
        case "chevron": line([9, 6, 15, 12, 9, 18]); break
        case "check": line([5, 12, 10, 17, 19, 7]); break
        case "fullscreen":
            line([4, 9, 4, 4, 9, 4]); line([15, 4, 20, 4, 20, 9])
            line([20, 15, 20, 20, 15, 20]); line([9, 20, 4, 20, 4, 15]); break
        case "aspect":
            ctx.strokeRect(3, 6, 18, 12); line([7, 10, 7, 14]); line([17, 10, 17, 14]); break
        case "settings":
            ctx.beginPath(); ctx.arc(12, 12, 3.2, 0, Math.PI * 2); ctx.stroke()
            for (let i = 0; i < 8; ++i) {
                const a = i * Math.PI / 4
                line([12 + Math.cos(a) * 6.5, 12 + Math.sin(a) * 6.5,
                      12 + Math.cos(a) * 9.5, 12 + Math.sin(a) * 9.5])
            }
            ctx.beginPath(); ctx.arc(12, 12, 6.5, 0, Math.PI * 2); ctx.stroke(); break
        case "volume_off": speaker(); line([15, 9, 21, 15]); line([21, 9, 15, 15]); break
        case "volume_low":
            speaker(); ctx.beginPath(); ctx.arc(12, 12, 4.5, -Math.PI / 4, Math.PI / 4); ctx.stroke(); break
        case "volume_high":
            speaker()
            ctx.beginPath(); ctx.arc(12, 12, 4.5, -Math.PI / 4, Math.PI / 4); ctx.stroke()
            ctx.beginPath(); ctx.arc(12, 12, 8.5, -Math.PI / 4, Math.PI / 4); ctx.stroke(); break
        case "error":
            ctx.beginPath(); ctx.arc(12, 12, 9.5, 0, Math.PI * 2); ctx.stroke()
            line([12, 7, 12, 13]); ctx.fillRect(11, 15.5, 2, 2); break
        }
        ctx.restore()
    }
}
