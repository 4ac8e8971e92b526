import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// A subscription: its cycle and renewal, its price and monthly cost, and the
// buttons that pause or resume and delete it. Paused ones are drawn muted.
CommitmentRow {
    id: row

    required property string key
    required property string name
    required property string cycleText
    required property string renewsText
    required property string priceText
    required property string monthlyText
    required property bool isActive
    property CommitmentsViewModel viewModel

    objectName: "subscriptionRow"
    symbol: "arrow.trianglehead.2.clockwise"
    tint: DesignTokens.paletteIndigo
    tileOpacity: isActive ? 0.15 : 0.07
    symbolColor: isActive ? DesignTokens.paletteIndigo : ThemeManager.textMuted
    title: name
    titleColor: isActive ? ThemeManager.textPrimary : ThemeManager.textMuted
    detail: renewsText.length > 0 ? cycleText + " " + renewsText : cycleText

    ColumnLayout {
        spacing: 2
        Label {
            objectName: "subscriptionPrice"
            Layout.alignment: Qt.AlignRight
            text: row.priceText
            font: ThemeManager.font(14, Font.Bold)
            color: row.isActive ? ThemeManager.textPrimary : ThemeManager.textMuted
        }
        Label {
            objectName: "subscriptionMonthly"
            Layout.alignment: Qt.AlignRight
            visible: row.monthlyText.length > 0
            text: row.monthlyText
            font: ThemeManager.font(10, Font.Normal)
            color: ThemeManager.textMuted
        }
    }
    IconButton {
        objectName: "toggleSubscription"
        symbol: row.isActive ? "pause.circle" : "play.circle"
        iconSize: 14
        iconColor: row.isActive ? DesignTokens.paletteAmber : DesignTokens.paletteEmerald
        Accessible.name: row.isActive ? "Pause" : "Resume"
        onClicked: if (row.viewModel) row.viewModel.toggleSubscriptionStatus(row.key)
        FocusRing { radius: width / 2 }
    }
    IconButton {
        objectName: "deleteSubscription"
        symbol: "trash"
        iconSize: 11
        iconColor: DesignTokens.withOpacity(ThemeManager.textMuted, 0.5)
        Accessible.name: "Delete subscription"
        onClicked: if (row.viewModel) row.viewModel.deleteSubscription(row.key)
        FocusRing { radius: 6 }
    }
}
