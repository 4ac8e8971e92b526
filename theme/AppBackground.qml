import QtQuick

Rectangle {
    color: "#0B0B14"
}
