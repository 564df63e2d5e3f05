pragma Singleton
import QtQml

// Shows a message in the application's snack bar from anywhere:
//     SnackBars.show("Added to watchlist")
//     SnackBars.show("Download failed", "Retry", () => retry())
//     SnackBars.showSuccess("Download started")      // on the green fill
// The root view owns the one AppSnackBar that listens here.
QtObject {
    signal showRequested(string message, string actionText, var action, bool success)

    function show(message, actionText, action) {
        showRequested(message, actionText || "", action || null, false)
    }

    function showSuccess(message) {
        showRequested(message, "", null, true)
    }
}
