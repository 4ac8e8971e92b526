import QtQuick

Rectangle {
    implicitHeight: 1
    color: Qt.rgba(1, 1, 1, 0.07)
}
