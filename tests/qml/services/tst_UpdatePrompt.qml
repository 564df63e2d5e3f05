import QtQuick
import QtTest
import Tavelo

// The update prompt inside the page wrapper: texts, buttons, and who may close it.
Item {
    id: scene
    width: 1280
    height: 720

    AppUpdateWrapper {
        id: wrapper
        anchors.fill: parent
        checkOnStart: false

        // A page that counts what reaches it.
        MouseArea {
            id: page
            property int clicks: 0
            anchors.fill: parent
            onClicked: clicks++
        }
    }

    SignalSpy {
        id: updateSpy
        target: wrapper.prompt
        signalName: "updateRequested"
    }

    TestCase {
        name: "UpdatePrompt"
        when: windowShown

        function child(name) {
            const found = findChild(wrapper, name)
            verify(found, name)
            return found
        }

        function init() {
            page.clicks = 0
            updateSpy.clear()
        }

        function cleanup() {
            wrapper.prompt.forceUpdate = false
            wrapper.prompt.close()
            tryCompare(wrapper.prompt, "visible", false)
        }

        function test_forcedUpdateCannotBeDismissed() {
            const prompt = wrapper.prompt
            prompt.openFor({ version: "2.0.0", forceUpdate: true, releaseNotes: "" })
            tryCompare(prompt, "progress", 1)
            compare(child("updateTitle").text, "Update Required")
            compare(child("updateVersion").text, "Version 2.0.0 is ready")
            compare(child("updateNotes").text,
                    "A new version of Tavelo is available with performance improvements and bug fixes.")
            verify(!child("laterButton").visible, "no Later for a forced update")
            compare(child("updateNowButton").width, child("updateCard").width - 56)

            mouseClick(scene, 20, 20)              // the barrier
            keyClick(Qt.Key_Escape)
            keyClick(Qt.Key_Back)
            wait(350)                              // longer than a closing animation would take
            verify(prompt.opened)
            compare(prompt.progress, 1)
            compare(page.clicks, 0, "the page below gets nothing")
        }

        function test_optionalUpdateClosesByBarrierBackAndLater() {
            const prompt = wrapper.prompt
            prompt.openFor({ version: "1.2.0", forceUpdate: false, releaseNotes: "Faster search." })
            tryCompare(prompt, "progress", 1)
            compare(child("updateTitle").text, "New Update Available")
            compare(child("updateNotes").text, "Faster search.")
            const later = child("laterButton")
            const update = child("updateNowButton")
            verify(later.visible)
            fuzzyCompare(update.width, later.width * 2, 1)
            verify(wrapper.prompt.blurRadius > 7.9, "the page behind is blurred")

            keyClick(Qt.Key_Escape)
            verify(!prompt.opened)
            tryCompare(prompt, "visible", false)
            compare(prompt.blurRadius, 0)

            prompt.open()
            tryCompare(prompt, "progress", 1)
            mouseClick(scene, 20, 20)
            verify(!prompt.opened, "the barrier closes an optional update")
            tryCompare(prompt, "visible", false)
            compare(page.clicks, 0)

            prompt.open()
            tryCompare(prompt, "progress", 1)
            mouseClick(later)
            verify(!prompt.opened)
            tryCompare(prompt, "visible", false)
            mouseClick(scene, 20, 20)
            compare(page.clicks, 1, "the page takes clicks again")
        }

        function test_updateNowKeepsThePromptOpen() {
            // Standalone prompt: the wrapper's handler would open the system browser.
            const prompt = createTemporaryObject(standalone, scene)
            prompt.openFor({ version: "1.1.10", forceUpdate: false, releaseNotes: "" })
            tryCompare(prompt, "progress", 1)
            prompt.errorMessage = "Could not reach the server"
            const error = findChild(prompt, "updateError")
            verify(error.visible)
            mouseClick(findChild(prompt, "updateNowButton"))
            compare(updateSpy.count, 0, "the wrapper's prompt was not used")
            compare(prompt.updates, 1)
            verify(prompt.opened)
        }

        Component {
            id: standalone
            UpdatePrompt {
                property int updates: 0
                anchors.fill: parent
                onUpdateRequested: updates++
            }
        }
    }
}
