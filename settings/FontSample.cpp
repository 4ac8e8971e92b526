#include "settings/FontSample.h"

#include "theme/ThemeManager.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPointer>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QThread>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cmath>

namespace {

// Painted lines by what they show. A settings page shows two lines for each
// of the thirteen faces, in two colours, under one theme at a time; the
// bound only keeps a long session of theme changes from holding every line
// it ever showed.
constexpr qsizetype kMaxLines = 160;

// Lines are painted ahead on a thread of their own, so the table is shared
// under a lock; the painting itself is done outside it.
struct PaintedLines
{
    QMutex mutex;
    QHash<QString, FontSample::Line> lines;
};

PaintedLines &paintedLines()
{
    static PaintedLines table;
    return table;
}

std::atomic<qsizetype> g_linesPainted{0};

// How much less the painting ahead asks of the scheduler than the window.
constexpr int kPaintAheadNice = 10;

// The threads painting ahead; only the GUI thread starts, waits for and
// deletes them.
QList<QPointer<QThread>> &paintingAhead()
{
    static QList<QPointer<QThread>> threads;
    return threads;
}

// The accent of a chosen font card (DesignTokens.palettePurple).
constexpr QRgb kCardAccent = 0xFF9333EA;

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
    PaintedLines &table = paintedLines();
    const QString key = lineKey(text, font, color, width, ratio);
    {
        QMutexLocker lock(&table.mutex);
        if (auto found = table.lines.constFind(key); found != table.lines.cend())
            return *found;
    }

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

    ++g_linesPainted;
    QMutexLocker lock(&table.mutex);
    // Painted meanwhile on the other thread as well: the first one stays, so
    // every sample of the line shares one image.
    if (auto found = table.lines.constFind(key); found != table.lines.cend())
        return *found;
    if (table.lines.size() >= kMaxLines)
        table.lines.clear();
    return *table.lines.insert(key, Line{image, shown, size});
}

void FontSample::paintAhead(QList<Request> requests, qreal devicePixelRatio)
{
    QThread *thread = QThread::create([requests = std::move(requests), devicePixelRatio] {
        // Work for later: where cores are few, the window's threads go first.
        setpriority(PRIO_PROCESS, id_t(gettid()), kPaintAheadNice);
        for (const Request &line : requests)
            paintLine(line.text, line.font, line.color, line.width, devicePixelRatio);
    });
    thread->setObjectName(QStringLiteral("FontSample painting ahead"));
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    QList<QPointer<QThread>> &threads = paintingAhead();
    threads.removeAll(nullptr);
    threads.append(thread);
    thread->start(QThread::LowPriority);
}

bool FontSample::waitForPaintingAhead(int timeoutMs)
{
    const QDeadlineTimer deadline = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    for (const QPointer<QThread> &thread : std::as_const(paintingAhead())) {
        if (thread && !thread->wait(deadline))
            return false;
    }
    return true;
}

QList<FontSample::Request> FontSample::fontCardLines()
{
    // As FontOptionCard shows them: "Aa" at 20 points, semibold, over the
    // option's name at 10, medium, in the card's width of 72; the chosen
    // card in the accent, the others in the theme's text colours. The
    // cards as they stand come first, for a visit that comes early.
    const ThemeManager &theme = ThemeManager::shared();
    const QString chosen = theme.currentFontRawValue();
    const QColor accent = QColor::fromRgb(kCardAccent);
    QList<Request> now;
    QList<Request> later;
    for (const QString &option : theme.fontNames()) {
        const QFont letters = theme.fontOf(option, 20, QFont::DemiBold);
        const QFont name = theme.fontOf(option, 10, QFont::Medium);
        const bool isChosen = option == chosen;
        (isChosen ? now : later).append({QStringLiteral("Aa"), letters, accent, -1});
        (isChosen ? now : later).append({option, name, accent, 72});
        (isChosen ? later : now).append({QStringLiteral("Aa"), letters, theme.textPrimary(), -1});
        (isChosen ? later : now).append({option, name, theme.textMuted(), 72});
    }
    return now + later;
}

qsizetype FontSample::linesPainted()
{
    return g_linesPainted.load();
}

void FontSample::forgetPaintedLines()
{
    PaintedLines &table = paintedLines();
    QMutexLocker lock(&table.mutex);
    table.lines.clear();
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
