import QtQuick
import QtTest
import Tavelo

Item {
    id: scene
    width: 800
    height: 600

    Component {
        id: errorView
        ErrorRetryView { anchors.centerIn: parent; message: "Error loading home content" }
    }

    TestCase {
        name: "ErrorRetryView"
        when: windowShown

        function test_buttonRetriesAndTextStays_data() {
            return [{ tag: "touch and mouse", tv: false }, { tag: "television", tv: true }]
        }

        function test_buttonRetriesAndTextStays(data) {
            const view = createTemporaryObject(errorView, scene, { tv: data.tv })
            const retries = createTemporaryObject(signalSpyComponent, scene, { target: view, signalName: "retry" })
            const text = findChild(view, "errorText")
            compare(text.text, "Error loading home content")
            const button = findChild(view, "retryButton")
            compare(button.text, "Try again")
            verify(button.visible && button.width > 0)
            // Only the television hands the focus to the button by itself.
            compare(button.activeFocus, data.tv)
            mouseClick(button)
            compare(retries.count, 1)
        }

        function test_televisionFocusesTheButtonWhenShown() {
            const view = createTemporaryObject(errorView, scene, { tv: true, visible: false })
            const button = findChild(view, "retryButton")
            verify(!button.activeFocus)
            view.visible = true
            tryVerify(() => button.activeFocus)
            const retries = createTemporaryObject(signalSpyComponent, scene, { target: view, signalName: "retry" })
            keyClick(Qt.Key_Space)
            compare(retries.count, 1)
        }

        function test_pageNamedButtonText() {
            const view = createTemporaryObject(errorView, scene, { retryText: "Retry", message: "" })
            compare(findChild(view, "retryButton").text, "Retry")
            verify(!findChild(view, "errorText").visible)
        }

        property Component signalSpyComponent: Component { SignalSpy {} }
    }
}
