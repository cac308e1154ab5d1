#pragma once

#include <QWidget>

class MouseClickWatcher;
class ViewContext;

namespace text_message_view_kit {

class UnreadTextMessagesCountIndicator;

// The unread count badge of a room (or of all rooms, room id -1): a left click shows the
// first unread messages, a right click offers to mark them all as read. Hidden while
// there is nothing unread, unless told otherwise.
class UnreadTextMessagesCountButton : public QWidget
{
    Q_OBJECT

public:
    UnreadTextMessagesCountButton(qint64 roomId, ViewContext *viewContext, QWidget *parent);
    UnreadTextMessagesCountButton(ViewContext *viewContext, QWidget *parent);

    UnreadTextMessagesCountIndicator *indicator() const { return m_indicator; }
    MouseClickWatcher *clickWatcher() const { return m_clickWatcher; }
    // Logical pixels.
    void setIndicatorHeight(int height);
    void setAutoHideOnZeroCount(bool autoHide);
    bool isAutoHideOnZeroCount() const { return m_autoHideOnZeroCount; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void onIndicatorChanged();
    void onClicked();
    void popupMarkTextMessagesAsReadConfirmationBox();

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    qint64 m_roomId;
    ViewContext *m_viewContext;
    UnreadTextMessagesCountIndicator *m_indicator;
    MouseClickWatcher *m_clickWatcher;
    bool m_autoHideOnZeroCount = true;
};

} // namespace text_message_view_kit
