import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The finance lock and the currency of every amount.
Column {
    id: root

    required property SettingsViewModel viewModel

    spacing: 8

    RowLayout {
        width: parent.width
        spacing: 12
        Column {
            Layout.fillWidth: true
            spacing: 2
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: "Require Authentication"
                font: ThemeManager.font(14, Font.Medium)
                color: ThemeManager.textPrimary
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: "Account password to open Finance tab"
                font: ThemeManager.font(11, Font.Normal)
                color: ThemeManager.textSecondary
                wrapMode: Text.Wrap
            }
            // Why the lock stayed on: a wrong password, a cancelled prompt,
            // or no way to ask the owner.
            Text {
                textFormat: Text.PlainText
                objectName: "lockAuthMessage"
                width: parent.width
                visible: !!root.viewModel && root.viewModel.lockAuth.hasError
                text: visible ? root.viewModel.lockAuth.errorMessage : ""
                font: ThemeManager.font(12)
                color: DesignTokens.paletteCrimson
                wrapMode: Text.Wrap
            }
        }
        Switch {
            objectName: "financeAuthSwitch"
            topPadding: 4
            bottomPadding: 4
            Accessible.name: "Require Authentication"
            enabled: !root.viewModel.lockAuth.promptOpen
            checked: root.viewModel.financeAuthEnabled
            // The model decides: turning the lock off waits for the owner.
            onToggled: {
                root.viewModel.requestFinanceAuthEnabled(checked)
                checked = Qt.binding(() => root.viewModel.financeAuthEnabled)
            }
            ControlStyle.tint: DesignTokens.palettePurple
        }
    }

    Rectangle {
        width: parent.width
        height: 1
        color: DesignTokens.glassFill
    }

    RowLayout {
        width: parent.width
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            topPadding: 4
            bottomPadding: 4
            text: "Currency"
            font: ThemeManager.font(14, Font.Medium)
            color: ThemeManager.textPrimary
        }
        ComboBox {
            objectName: "currencyPicker"
            Layout.preferredWidth: 220
            Accessible.name: "Currency"
            model: root.viewModel.currencyLabels
            currentIndex: root.viewModel.currencyIndex
            onActivated: index => root.viewModel.selectCurrencyIndex(index)
        }
    }
}
