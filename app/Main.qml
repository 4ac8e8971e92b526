import QtQuick
import QtQuick.Window
import Velmora

Window {
    id: window
    width: 1200
    height: 760
    visible: true
    title: "Velmora"
    color: "#0B0B14"

    AppBackground {
        anchors.fill: parent
    }
}
