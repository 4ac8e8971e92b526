import QtQuick
import Velmora

// A one-shot burst of 60 confetti pieces falling from near the top; it takes
// no clicks. Show it and remove it when done (after about 3 s).
Item {
    id: root

    enabled: false

    ConfettiModel { id: burst }
    Component.onCompleted: burst.burst(60)

    Repeater {
        model: burst.particles
        delegate: ConfettiPiece {
            required property var modelData
            particle: modelData
        }
    }
}
