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

signals:
    void tintChanged();
    void destructiveChanged();
    void prominentChanged();

private:
    QColor m_tint;
    bool m_destructive = false;
    bool m_prominent = false;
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
