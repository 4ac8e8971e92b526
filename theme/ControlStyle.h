#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

class QQmlEngine;

// What a page may say about one standard control beyond its ordinary
// properties; the control style reads it:
//   Switch { ControlStyle.tint: DesignTokens.palettePurple }   on-colour
//   MenuItem { ControlStyle.destructive: true }               red, for deletes
//   Button { ControlStyle.prominent: true }                   filled in the tint
// and what the style itself says about every control it draws:
//   T.Button { ControlStyle.ownLocale: true }                 see ownLocale
//   AbstractButton { ControlStyle.pointingCursor: true }      see pointingCursor
class ControlStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ControlStyle is only used as an attached property")
    QML_ATTACHED(ControlStyle)

    // The colour a switch, check box or prominent button takes when on; the
    // theme's accent unless a page sets one.
    Q_PROPERTY(QColor tint READ tint WRITE setTint RESET resetTint NOTIFY tintChanged)
    Q_PROPERTY(bool destructive READ destructive WRITE setDestructive NOTIFY destructiveChanged)
    Q_PROPERTY(bool prominent READ prominent WRITE setProminent NOTIFY prominentChanged)
    // The control takes the process's locale as its own when it is made.
    // Otherwise Qt looks through the control's ancestors for a locale each
    // time the control is placed in an item or a window and once more when
    // it is completed: a by-name property lookup on every ancestor, for every
    // control of a page. Nothing in Velmora sets a locale on an item or a
    // window, so that search always ends in the process's locale anyway;
    // figures are formatted by Formatting, not by a control's locale. A
    // locale later given to a window or an enclosing control would not reach
    // a control drawn this way. It must be set as a literal in the style's
    // file, so that it comes before the control is placed.
    Q_PROPERTY(bool ownLocale READ ownLocale WRITE setOwnLocale NOTIFY ownLocaleChanged)
    // The pointer shows a pointing hand over the item while it is enabled and
    // an arrow while it is not. Set on the item itself, so it costs no hover
    // handler of its own: a page shows many buttons.
    Q_PROPERTY(bool pointingCursor READ pointingCursor WRITE setPointingCursor NOTIFY pointingCursorChanged)

public:
    explicit ControlStyle(QObject *parent = nullptr);

    static ControlStyle *qmlAttachedProperties(QObject *object);

    [[nodiscard]] QColor tint() const;
    void setTint(const QColor &tint);
    void resetTint();
    [[nodiscard]] bool destructive() const { return m_destructive; }
    void setDestructive(bool destructive);
    [[nodiscard]] bool prominent() const { return m_prominent; }
    void setProminent(bool prominent);
    [[nodiscard]] bool ownLocale() const { return m_ownLocale; }
    void setOwnLocale(bool own);
    [[nodiscard]] bool pointingCursor() const { return m_pointingCursor; }
    void setPointingCursor(bool pointing);

signals:
    void tintChanged();
    void destructiveChanged();
    void prominentChanged();
    void ownLocaleChanged();
    void pointingCursorChanged();

private:
    QColor m_tint;
    bool m_destructive = false;
    bool m_prominent = false;
    bool m_ownLocale = false;
    bool m_pointingCursor = false;
    QMetaObject::Connection m_enabledConnection;
};

// The name of the control style every Velmora window draws its standard
// controls with; Qt's Basic style stands in for any control it leaves out.
inline constexpr const char *kControlStyleName = "VelmoraStyle";

// Selects the control style for the whole process. It must happen before the
// first QML file that imports QtQuick.Controls is loaded; later calls do
// nothing. prepareQmlEngine calls it.
void selectControlStyle();

// Makes an engine ready for Velmora's QML, the same way in every place that
// builds a window (the application, the screenshot tool, tests, benchmarks):
// the shipped fonts, the control style, the import path of the compiled
// modules and network access limited to local resources.
void prepareQmlEngine(QQmlEngine &engine);
