import QtQuick
import Qt5Compat.GraphicalEffects
import Tavelo.Core
import Tavelo.VersionManager
// Wraps every page: runs the one update check of this start with its own controller and, when a
// newer release exists, shows the update prompt over the pages while they blur behind it.
Item {
    id: wrapper

    default property alias content: holder.data
    // False keeps the wrapper from checking (views tested on their own).
    property bool checkOnStart: true
    readonly property alias prompt: prompt
    readonly property alias controller: controller

    AppUpdateController {
        id: controller
    }

    Item {
        id: holder
        anchors.fill: parent
        // Nothing below a prompt takes keys or clicks.
        enabled: !prompt.opened
        layer.enabled: prompt.blurRadius > 0
        layer.effect: FastBlur {
            radius: prompt.blurRadius
        }
    }

    UpdatePrompt {
        id: prompt
        anchors.fill: parent
        z: 1
        errorMessage: controller.versionBloc ? controller.versionBloc.errorMessage : ""
        onUpdateRequested: controller.openUpdatePage()
    }

    Connections {
        target: controller.versionBloc
        function onStateChanged() {
            if (controller.versionBloc.updateAvailable)
                prompt.openFor(controller.versionBloc.availableVersion)
        }
    }

    Component.onCompleted: if (checkOnStart) controller.check()
}
