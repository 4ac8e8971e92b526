import QtQuick
import Velmora

// Keeps the item that takes focus in view: Tab onto a field below the fold
// scrolls its form (and a chip beyond the edge scrolls its row) just far
// enough to show it whole, with a little room around it; a click leaves the
// page where it is. Only items under `scope` are handled; a sheet has its
// own, the window one for its pages.
Item {
    id: root

    property Item scope: parent
    property real margin: 24

    visible: false

    function isUnder(item) {
        for (let p = item; p; p = p.parent) {
            if (p === root.scope)
                return true
        }
        return false
    }

    function isFlickable(item) {
        return item.contentItem !== undefined && item.contentY !== undefined
               && item.flickableDirection !== undefined
    }

    function reveal(item) {
        if (!item || !root.scope || !isUnder(item))
            return
        // A control the pointer just clicked is in view where the user is
        // looking: moving the page under the pointer would be the jump.
        if (item.focusReason === Qt.MouseFocusReason)
            return
        for (let p = item.parent; p && p !== root.scope.parent; p = p.parent) {
            if (!isFlickable(p) || !p.contentItem)
                continue
            const r = item.mapToItem(p.contentItem, 0, 0)
            if (p.contentHeight > p.height) {
                const top = r.y - root.margin
                const bottom = r.y + item.height + root.margin
                const maxY = p.originY + p.contentHeight - p.height
                if (top < p.contentY)
                    p.contentY = Math.max(p.originY, top)
                else if (bottom > p.contentY + p.height)
                    p.contentY = Math.min(maxY, bottom - p.height)
            }
            if (p.contentWidth > p.width) {
                const left = r.x - root.margin
                const right = r.x + item.width + root.margin
                const maxX = p.originX + p.contentWidth - p.width
                if (left < p.contentX)
                    p.contentX = Math.max(p.originX, left)
                else if (right > p.contentX + p.width)
                    p.contentX = Math.min(maxX, right - p.width)
            }
            item = p
        }
    }

    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            root.reveal(root.Window.window.activeFocusItem)
        }
    }
}
