#pragma once

#include "widgets/button/MButton.h"

class ViewContext;

namespace intercom_view_kit_impl {

// A round button bound to the room's intercom action.
class WatchVideoInRoomButton : public MButton
{
    Q_OBJECT

public:
    WatchVideoInRoomButton(qint64 roomId, ViewContext *viewContext, QWidget *parent);
};

} // namespace intercom_view_kit_impl
