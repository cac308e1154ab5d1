#pragma once

#include <QObject>

class QKeyEvent;

namespace text_message_pane_impl {

class TextMessagePaneImpl;

// The pane's keys: Copy, Select All, F3 and Shift+F3 through the search hits, and the
// scrolling keys, which also travel on.
class KeyEventsHandler : public QObject
{
    Q_OBJECT

public:
    KeyEventsHandler(TextMessagePaneImpl *pane, QObject *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keyPressEvent(QKeyEvent *event);
    void keyReleaseEvent(QKeyEvent *event);
    void search(bool backward) const;

    TextMessagePaneImpl *m_pane;
};

} // namespace text_message_pane_impl
