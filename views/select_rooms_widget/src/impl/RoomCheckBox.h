#pragma once

#include "widgets/check/MCheckBox.h"

namespace select_rooms_widget_impl {

// The check box of one room in the table, titled with the room's display name.
class RoomCheckBox : public MCheckBox
{
    Q_OBJECT

public:
    RoomCheckBox(qint64 roomId, const QString &displayName, QWidget *parent);

    qint64 roomId() const { return m_roomId; }

private:
    qint64 m_roomId;
};

} // namespace select_rooms_widget_impl
