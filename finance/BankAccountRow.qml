import QtQuick
import QtQuick.Layouts
import Velmora

// One bank account: name, balance, edit and delete. Its height is fixed, so
// the list keeps its room while a row's contents wait to be made.
Item {
    id: root

    required property string key
    required property string name
    required property string balanceText
    required property bool isLast
    // False keeps the row's contents unmade: a row the page's first frame
    // cannot show is made on the turn after it.
    property bool made: true
    signal editRequested()
    signal deleteRequested()

    implicitHeight: isLast ? 40 : 41

    Loader {
        x: 16
        width: root.width - 32
        height: 40
        active: root.made
        sourceComponent: Component {
            RowLayout {
                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: root.name
                    font: ThemeManager.font(14)
                    color: ThemeManager.textPrimary
                    elide: Text.ElideRight
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "bankAccountBalance"
                    // A long figure is cut short rather than pushing the row's buttons out.
                    Layout.maximumWidth: parent.width / 2
                    elide: Text.ElideRight
                    text: root.balanceText
                    font: ThemeManager.font(14, Font.Medium)
                    color: ThemeManager.textPrimary
                }
                RowIconButton {
                    objectName: "editBankAccountButton"
                    Layout.leftMargin: 6
                    symbol: "pencil"
                    iconColor: ThemeManager.textMuted
                    Accessible.name: "Edit " + root.name
                    onClicked: root.editRequested()
                }
                RowIconButton {
                    objectName: "deleteBankAccountButton"
                    Layout.leftMargin: 4
                    symbol: "trash"
                    iconColor: DesignTokens.withOpacity(DesignTokens.paletteCrimson, 0.6)
                    Accessible.name: "Delete " + root.name
                    onClicked: root.deleteRequested()
                }
            }
        }
    }
    Rectangle {
        visible: !root.isLast
        x: 16
        y: 40
        width: root.width - 32
        height: 1
        color: DesignTokens.glassBorder
    }
}
