#pragma once

#include "widgets/button/MButton.h"

class ViewContext;

namespace intercom_view_kit_impl {

// A round button bound to the room's intercom action.
class StreamVideoToRoomButton : public MButton
{
    Q_OBJECT

public:
    StreamVideoToRoomButton(qint64 roomId, ViewContext *viewContext, QWidget *parent);
};

} // namespace intercom_view_kit_impl
