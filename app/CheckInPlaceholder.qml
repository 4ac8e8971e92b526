import QtQuick
import Velmora

// Stands in for the daily check-in card until it is built: any way out
// records the day, as the real card does.
Item {
    id: overlay

    // A tap on the dimmed backdrop skips the check-in.
    MouseArea {
        anchors.fill: parent
        onClicked: AppViewModel.completeDailyCheckIn()
    }

    OverlayCard {
        anchors.centerIn: parent
        title: qsTr("Daily Check-In")
        subtitle: qsTr("Your check-in card will live here.")
        buttonText: qsTr("Skip for today")
        onActivated: AppViewModel.completeDailyCheckIn()
    }
}
