/*
 * Ties a check box to its room id, which stays fixed after construction.
 */
#include "impl/RoomCheckBox.h"

namespace select_rooms_widget_impl {

RoomCheckBox::RoomCheckBox(qint64 roomId, const QString &displayName, QWidget *parent)
    : MCheckBox(MCheckBox::CheckBox, displayName, parent)
    , m_roomId(roomId)
{
}

} // namespace select_rooms_widget_impl
