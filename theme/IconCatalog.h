#pragma once

#include <QFont>
#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

// The one table from the symbol names the pages use ("flame.fill") to the
// open icon font we ship (Phosphor): each name has a glyph and a variant,
// outline, or filled where the name ends in ".fill". Pages add their names
// to the table in IconCatalog.cpp.
struct IconGlyph
{
    QString glyph;   // the character to draw; empty when the name is unknown
    bool filled = false;
};

class IconCatalog
{
public:
    // Symbol name -> icon font name ("flame.fill" -> "flame").
    [[nodiscard]] static const QHash<QString, QString> &table();
    [[nodiscard]] static QStringList symbolNames();
    [[nodiscard]] static IconGlyph resolve(const QString &symbol);
    // The codepoint of an icon font name, or 0; read from the font's own map.
    [[nodiscard]] static char32_t codepoint(const QString &fontName);
};

// QML face of the catalogue, used by Icon.qml.
class Icons : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString outlineFamily READ outlineFamily CONSTANT)
    Q_PROPERTY(QString filledFamily READ filledFamily CONSTANT)

public:
    using QObject::QObject;
    [[nodiscard]] QString outlineFamily() const;
    [[nodiscard]] QString filledFamily() const;
    // The outline face drawn at a weight (Font.Light, Font.DemiBold...): the
    // font ships regular, light and bold outlines, and a weight takes the
    // nearest of them; semibold and heavier take bold. Filled symbols have
    // one face whatever the weight.
    Q_INVOKABLE QString outlineFamilyOfWeight(int weight) const;
    // The face an icon draws with: the filled one, or the outline at a
    // weight, at a size rounded to whole pixels (at least 1). Every icon of
    // a face and size shares one QFont, so a page of icons resolves each
    // face once, and the glyph engine stays with it between visits.
    Q_INVOKABLE QFont face(bool filled, int weight, qreal size) const;
    Q_INVOKABLE QString glyph(const QString &symbol) const;
    Q_INVOKABLE bool isFilled(const QString &symbol) const;
    Q_INVOKABLE bool contains(const QString &symbol) const;
};
