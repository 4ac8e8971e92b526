#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// One line of text in a face of its own, painted once into an image at the
// window's pixel ratio and drawn as that image. A font card shows its face
// this way: ordinary text would give each of the thirteen faces its own
// distance-field glyph cache, built on the first visit and kept for as long
// as the window lives, for two words per face. The painted lines are shared
// by every sample of the same text, face, colour and width, so a return visit
// lays out and paints nothing.
//   FontSample { text: "Aa"; font: ...; color: ...; width: 72 }
// With a width set, the line is centred in it and elided at its right end
// when it does not fit; without one the item takes the line's own size.
class FontSample : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit FontSample(QQuickItem *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] QFont font() const { return m_font; }
    void setFont(const QFont &font);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);

    // The painted line as it is drawn, and the text shown on it (elided or
    // not); for tests.
    [[nodiscard]] QImage image() const { return m_image; }
    [[nodiscard]] QString shownText() const { return m_shown; }

    // A line painted on its own, as a sample shows it: the image at the
    // given pixel ratio, the text shown (elided to `width` when it is above
    // zero) and the line's size in logical pixels.
    struct Line
    {
        QImage image;
        QString shown;
        QSizeF size;
    };
    static Line paintLine(const QString &text, const QFont &font, const QColor &color, qreal width,
                          qreal devicePixelRatio);

    // A line to paint ahead of the samples that will show it.
    struct Request
    {
        QString text;
        QFont font;
        QColor color;
        qreal width = -1;
    };
    // Paints the lines on a thread of their own, at low priority, into the
    // table the samples share, and returns at once. The faces' font engines
    // are made there too, and go with that thread, so a first showing of the
    // samples finds its lines painted and makes no engine. A sample that
    // asks for a line meanwhile paints it itself, as it would without.
    static void paintAhead(QList<Request> requests, qreal devicePixelRatio);
    // Until the lines asked for by paintAhead are in the table; true at
    // once when none are being painted.
    static bool waitForPaintingAhead(int timeoutMs = -1);
    // The lines the settings page's font cards show, for every option,
    // chosen or not, under the current theme.
    [[nodiscard]] static QList<Request> fontCardLines();
    // How many lines have been painted, on any thread, since the start;
    // a line found in the table is not counted.
    [[nodiscard]] static qsizetype linesPainted();
    // Empties the shared table; for tests.
    static void forgetPaintedLines();

signals:
    void textChanged();
    void fontChanged();
    void colorChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    void repaint();

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    QImage m_image;
    QString m_shown;
    qreal m_paintedWidth = -1;
    bool m_imageChanged = false;
};
