pragma Singleton
import QtQml

// Shows a message in the application's snack bar from anywhere:
//     SnackBars.show("Added to watchlist")
//     SnackBars.show("Download failed", "Retry", () => retry())
// The root view owns the one AppSnackBar that listens here.
QtObject {
    signal showRequested(string message, string actionText, var action)

    function show(message, actionText, action) {
        showRequested(message, actionText || "", action || null)
    }
}
