#pragma once

#include <QWidget>

class InRoomUserWidget;
class ViewContext;

namespace room_sidebar_impl {

// The peer of a private chat: a square tile as wide as the side bar allows, up to 256 dip,
// above the job title, e-mail address and phone numbers.
class UserSummaryWidget : public QWidget
{
    Q_OBJECT

public:
    UserSummaryWidget(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent);

    InRoomUserWidget *tile() const { return m_tile; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    InRoomUserWidget *m_tile;
};

} // namespace room_sidebar_impl
