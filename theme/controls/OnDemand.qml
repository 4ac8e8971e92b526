import QtQuick

// Builds an object (a menu, a dialog, a sheet) from its component the first
// time it is asked for and keeps it. Rows of a long list each offer one, and
// most are never opened: building them all up front is what makes a page
// slow to show.
//   OnDemand { id: menu; parentItem: row; component: Component { Menu { … } } }
//   onClicked: menu.get().popup()
QtObject {
    id: root

    property Component component
    property Item parentItem
    // The object once it was asked for; null until then.
    readonly property QtObject built: _built
    property QtObject _built: null

    function get() {
        if (!_built)
            _built = component.createObject(parentItem)
        return _built
    }
}
