#pragma once

#include "impl/text_message_stack_view/MappedPosition.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>

class GreenTimer;
class QMouseEvent;
class QWidget;

namespace text_message_pane_impl {

class TextMessageStackView;

// The pointer on the message list's viewport: drags select text across messages (with
// auto-scroll while the pointer is held beyond an edge), and press and release at one
// spot become single, double and triple clicks for the message widget there.
class MouseEventsHandler : public QObject
{
    Q_OBJECT

public:
    static constexpr int AutoScrollIntervalMillis = 50;
    static constexpr int MaxAutoScrollStep = 1000;

    explicit MouseEventsHandler(TextMessageStackView *view);
    ~MouseEventsHandler() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    bool mapMousePosition(const QPoint &viewportPos, MappedPosition *out) const;
    QWidget *itemWidgetAtPos(const QPoint &viewportPos) const;

    const MappedPosition &pressPosition() const { return m_pressPosition; }
    int clickCount() const { return m_clickCount; }
    int verticalAutoScrollStep() const { return m_verticalAutoScrollStep; }
    bool isAutoScrolling() const;

public slots:
    // One tick of the auto-scroll timer.
    void autoScroll();

private:
    void mousePressEvent(QMouseEvent *event);
    void mouseMoveEvent(QMouseEvent *event);
    void mouseReleaseEvent(QMouseEvent *event);
    void setSelection(MappedPosition a, MappedPosition b);
    void click();
    void grabMouse();
    void releaseMouse();

    TextMessageStackView *m_view;
    MappedPosition m_pressPosition;
    MappedPosition m_lastClickPosition;
    QPoint m_lastMousePos;
    int m_clickCount = 0;
    QElapsedTimer m_clickTimer;
    GreenTimer *m_autoScrollTimer;
    int m_verticalAutoScrollStep = 0;
    int m_horizontalAutoScrollStep = 0;
};

} // namespace text_message_pane_impl
