#pragma once

#include "widgets/check/MCheckBox.h"

class ViewContext;

namespace room_actions_impl {

// A check box for one membership setting of a room. It shows the stored value and, on a
// click, asks the server for the opposite; the mark moves only once the server agreed.
class RoomOptionToggle : public MCheckBox
{
    Q_OBJECT

public:
    enum Option { AutoAddNewUsers, CanUsersSelfAdd, CanUsersSelfRemove };

    RoomOptionToggle(Option option, qint64 roomId, ViewContext *viewContext, QWidget *parent);

public slots:
    void refresh();

protected slots:
    void onClicked() override;

protected:
    // Space asks the server as a click does, instead of flipping the mark.
    void keyPressEvent(QKeyEvent *event) override;

private:
    Option m_option;
    ViewContext *m_viewContext;
    qint64 m_roomId;
};

} // namespace room_actions_impl
