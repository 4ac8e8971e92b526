import QtQuick

// Tab and Shift+Tab through a list in the order it is drawn: the header,
// the rows by index, then the footer. A list builds only the rows near the
// view and sets rows aside to reuse them, so its item tree (which the
// default Tab order follows) stops matching the screen once it scrolls, and
// the row just past the edge does not exist yet for Tab to reach. An item
// that takes Tab focus moves the focus itself before its parents see the
// key, so each stop of a row hands its Tab keys here; the window's
// FocusScroller then shows the next stop.
//   ListTabOrder { id: tabOrder; view: list }
//   (on a stop) Keys.onTabPressed: event => tabOrder.step(event, true)
//               Keys.onBacktabPressed: event => tabOrder.step(event, false)
QtObject {
    id: order

    property ListView view

    // The stops inside one part, in tree order; inside a row that is its
    // reading order.
    function stopsIn(item) {
        const stops = []
        const walk = it => {
            if (!it || !it.visible || !it.enabled)
                return
            // A part that makes its content late makes it now, so that its
            // stops are there to reach.
            if (typeof it.buildNow === "function")
                it.buildNow()
            if (it.activeFocusOnTab)
                stops.push(it)
            const children = it.children
            for (let c = 0; c < children.length; ++c)
                walk(children[c])
        }
        walk(item)
        return stops
    }

    // The direct child of the list's content that holds `item`, or null
    // when it lies outside the list.
    function partOf(item) {
        for (let p = item; p; p = p.parent) {
            if (p.parent === view.contentItem)
                return p
        }
        return null
    }

    function rowAt(index) {
        let row = view.itemAtIndex(index)
        if (!row) {
            view.positionViewAtIndex(index, ListView.Contain)
            view.forceLayout()
            row = view.itemAtIndex(index)
        }
        return row
    }

    // Parts in drawn order: -1 the header, 0..count-1 the rows, count the
    // footer.
    function part(at) {
        if (at < 0)
            return view.headerItem
        if (at >= view.count)
            return view.footerItem
        return rowAt(at)
    }

    function placeOf(item) {
        if (item === view.headerItem)
            return -1
        if (item === view.footerItem)
            return view.count
        return view.indexAt(item.x + 1, item.y + item.height / 2)
    }

    function leave(from, forward) {
        let next = from.nextItemInFocusChain(forward)
        for (let guard = 0; next && next !== from && partOf(next) && guard < 10000; ++guard)
            next = next.nextItemInFocusChain(forward)
        if (next && next !== from)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    function step(event, forward) {
        const current = view.Window.window ? view.Window.window.activeFocusItem : null
        const holder = current ? partOf(current) : null
        if (!holder) {
            event.accepted = false
            return
        }
        const reason = forward ? Qt.TabFocusReason : Qt.BacktabFocusReason
        let at = placeOf(holder)
        if (at === -1 && holder !== view.headerItem) {
            event.accepted = false
            return
        }
        event.accepted = true
        let stops = stopsIn(holder)
        let i = stops.indexOf(current)
        if (i >= 0 && (forward ? i + 1 < stops.length : i > 0)) {
            stops[forward ? i + 1 : i - 1].forceActiveFocus(reason)
            return
        }
        for (at += forward ? 1 : -1; at >= -1 && at <= view.count; at += forward ? 1 : -1) {
            stops = stopsIn(part(at))
            if (stops.length > 0) {
                stops[forward ? 0 : stops.length - 1].forceActiveFocus(reason)
                return
            }
        }
        leave(current, forward)
    }
}
