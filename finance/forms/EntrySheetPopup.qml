import QtQuick
import QtQuick.Controls
import Velmora

// Presents one finance entry sheet over its page. The sheet gives its own
// width and follows its content's height (no more than the window allows,
// past which it scrolls); the sheet's close button, its Cancel, a save and
// Escape all close the popup.
//   EntrySheetPopup { sheet: Component { AddIncomeSheet { onSaved: v => page.addIncome(v) } } }
SheetPopup {
    id: root

    surfaceColor: ThemeManager.backgroundPrimary

    onSheetItemChanged: {
        if (!sheetItem)
            return
        _wantedWidth = Qt.binding(() => root.sheetItem ? root.sheetItem.implicitWidth : 0)
        _wantedHeight = Qt.binding(() => root.sheetItem ? root.sheetItem.implicitHeight : 0)
    }

    Connections {
        target: root.sheetItem
        ignoreUnknownSignals: true
        function onDismissed() { root.close() }
    }
}
