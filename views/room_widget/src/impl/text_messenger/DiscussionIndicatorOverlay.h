#pragma once

#include <QWidget>

namespace room_widget_impl {

// A thin accent-coloured frame around a discussion's messenger.
class DiscussionIndicatorOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit DiscussionIndicatorOverlay(QWidget *messenger);

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace room_widget_impl
