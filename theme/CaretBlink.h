#pragma once

#include <QObject>
#include <QTimer>

// A text field's caret blinks for as long as the field has the keyboard, and
// every blink draws the whole window again: under a software renderer, a
// form left open with a field focused costs the machine a frame or two a
// second for nothing. Like the desktop's own toolkit, the carets blink for a
// while after the last key, click or change of focus, then stand shown
// without blinking until the next one.
//
// The blink rate is the desktop's (its flash time); a desktop that turned
// blinking off is left as it is.
class CaretBlink : public QObject
{
    Q_OBJECT
public:
    static constexpr int kBlinkForMs = 10000;

    // Follows the application's input from here on.
    explicit CaretBlink(QObject *parent = nullptr, int blinkForMs = kBlinkForMs);
    ~CaretBlink() override;

    // What the input and the timer call; public so that a test steps
    // through them without a wait.
    void rest();
    void wake();
    [[nodiscard]] bool isBlinking() const { return !m_resting; }
    [[nodiscard]] bool isCounting() const { return m_rest.isActive(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTimer m_rest;
    int m_flashTime = 0;
    bool m_resting = false;
};
