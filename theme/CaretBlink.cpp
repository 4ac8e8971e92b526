/*
 * Switches the application's cursor flash time to zero after a spell without input and restores it
 * on the next key, input method event, mouse press or focus change. The timer leads to rest() and
 * the application-wide event filter to wake(), with m_resting telling which state holds.
 */
#include "theme/CaretBlink.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

CaretBlink::CaretBlink(QObject *parent, int blinkForMs)
    : QObject(parent)
    , m_flashTime(QGuiApplication::styleHints()->cursorFlashTime())
{
    // With blinking already off, neither filter nor timer is set up.
    if (m_flashTime <= 0)
        return;
    m_rest.setSingleShot(true);
    m_rest.setInterval(blinkForMs);
    connect(&m_rest, &QTimer::timeout, this, &CaretBlink::rest);
    QCoreApplication::instance()->installEventFilter(this);
    m_rest.start();
}

CaretBlink::~CaretBlink()
{
    if (m_resting)
        QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
}

void CaretBlink::rest()
{
    if (m_resting || m_flashTime <= 0)
        return;
    m_resting = true;
    // A flash time of zero has every text field show its caret steadily.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void CaretBlink::wake()
{
    if (m_flashTime <= 0)
        return;
    if (m_resting) {
        m_resting = false;
        QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
    }
    // Restarting a running timer begins the full interval again, so steady typing postpones the
    // rest.
    m_rest.start();
}

bool CaretBlink::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
        wake();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
