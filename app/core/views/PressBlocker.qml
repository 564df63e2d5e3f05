import QtQuick
// Put inside a page's or a popup's background: a press that no control above took stops here.
// Tap handlers only watch a press (they let it travel on), so without this a tap on a button of a
// page or sheet also reaches whatever lies underneath, for example the page below a sheet or the
// home page's header under a title page. An exclusive grab ends the press's way down; the
// handlers above still see their tap.
TapHandler {
    gesturePolicy: TapHandler.WithinBounds
}
