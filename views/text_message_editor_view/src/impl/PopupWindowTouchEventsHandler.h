#pragma once

#include <QObject>
#include <QPointer>

class QTouchEvent;
class QWidget;
class QWindow;

namespace text_message_editor_view_impl {

// Lets a popup be used by touch: touches inside reach its widgets, a touch that begins
// outside it closes it. Deletes itself when the popup goes.
class PopupWindowTouchEventsHandler : public QObject
{
    Q_OBJECT

public:
    explicit PopupWindowTouchEventsHandler(QWidget *popup);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void handleTouchEvent(QTouchEvent *event);
    void finalize();

private:
    void onWidgetDestroyed();

    QPointer<QWidget> m_widget;
    QPointer<QWindow> m_window;
};

} // namespace text_message_editor_view_impl
