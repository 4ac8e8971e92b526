#include "settings/FontSample.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <cmath>

namespace {

// Painted lines by what they show. A settings page shows two lines for each
// of the thirteen faces, in two colours, under one theme at a time; the
// bound only keeps a long session of theme changes from holding every line
// it ever showed.
constexpr qsizetype kMaxLines = 160;

QHash<QString, FontSample::Line> &paintedLines()
{
    static QHash<QString, FontSample::Line> lines;
    return lines;
}

QString lineKey(const QString &text, const QFont &font, const QColor &color, qreal width, qreal ratio)
{
    return font.key() + QLatin1Char('|') + QString::number(color.rgba64(), 16) + QLatin1Char('|') +
           QString::number(width) + QLatin1Char('|') + QString::number(ratio) + QLatin1Char('|') + text;
}

} // namespace

FontSample::FontSample(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void FontSample::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    repaint();
    emit textChanged();
}

void FontSample::setFont(const QFont &font)
{
    if (font == m_font && font.key() == m_font.key())
        return;
    m_font = font;
    repaint();
    emit fontChanged();
}

void FontSample::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    repaint();
    emit colorChanged();
}

FontSample::Line FontSample::paintLine(const QString &text, const QFont &font, const QColor &color, qreal width,
                                       qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    QHash<QString, Line> &lines = paintedLines();
    const QString key = lineKey(text, font, color, width, ratio);
    if (auto found = lines.constFind(key); found != lines.cend())
        return *found;

    // Unhinted, as the window's own text is drawn, so a sample keeps the
    // shapes and advances its face has everywhere else.
    QFont face = font;
    face.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(face);
    const QString shown = width > 0 ? metrics.elidedText(text, Qt::ElideRight, width) : text;
    const qreal advance = metrics.horizontalAdvance(shown);
    const QSizeF size(width > 0 ? width : std::ceil(advance), std::ceil(metrics.ascent() + metrics.descent()));

    QImage image(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    if (!image.isNull()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(face);
        painter.setPen(color);
        const qreal x = width > 0 ? (width - advance) / 2 : 0;
        painter.drawText(QPointF(x, metrics.ascent()), shown);
    }

    if (lines.size() >= kMaxLines)
        lines.clear();
    return *lines.insert(key, Line{image, shown, size});
}

void FontSample::componentComplete()
{
    QQuickItem::componentComplete();
    repaint();
}

void FontSample::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width() && widthValid() && newGeometry.width() != m_paintedWidth)
        repaint();
}

void FontSample::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged || (change == ItemSceneChange && value.window))
        repaint();
}

void FontSample::repaint()
{
    if (!isComponentComplete())
        return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1;
    m_paintedWidth = widthValid() ? width() : -1;
    const Line line = paintLine(m_text, m_font, m_color, m_paintedWidth, ratio);
    m_image = line.image;
    m_shown = line.shown;
    setImplicitSize(line.size.width(), line.size.height());
    m_imageChanged = true;
    update();
}

QSGNode *FontSample::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (m_image.isNull() || m_text.isEmpty()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_imageChanged = true;
    }
    if (m_imageChanged) {
        node->setTexture(window()->createTextureFromImage(m_image, QQuickWindow::TextureCanUseAtlas));
        m_imageChanged = false;
    }
    node->setRect(QRectF(QPointF(0, 0), m_image.deviceIndependentSize()));
    return node;
}
