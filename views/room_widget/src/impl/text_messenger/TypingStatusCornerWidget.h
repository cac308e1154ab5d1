#pragma once

#include <QWidget>

class TypingStatusPane;

namespace room_widget_impl {

// Who is typing, in a rounded box over the lower left corner of a message pane; shown only
// while someone types.
class TypingStatusCornerWidget : public QWidget
{
    Q_OBJECT

public:
    // Takes the typing pane; sits on the message pane's parent, above the message pane.
    TypingStatusCornerWidget(TypingStatusPane *typingStatusPane, QWidget *textMessagePane);

    TypingStatusPane *typingStatusPane() const { return m_typingStatusPane; }

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refreshGeometry();

    TypingStatusPane *m_typingStatusPane;
    QWidget *m_textMessagePane;
};

} // namespace room_widget_impl
