/*
 * Thin factory over the kit's inner widgets, which lets outside views use them without including
 * the impl headers. Each create call makes a new button with the given parent and returns it as a
 * plain MButton; the device chooser hands nothing back to the caller.
 */
#include "IntercomButtons.h"

#include "impl/ListenInRoomButton.h"
#include "impl/SelectAudioVideoDevicesWidget.h"
#include "impl/StreamVideoToRoomButton.h"
#include "impl/TalkToRoomButton.h"

MButton *IntercomButtons::createStreamVideoToRoomButton(qint64 roomId, ViewContext *viewContext, QWidget *parent)
{
    return new intercom_view_kit_impl::StreamVideoToRoomButton(roomId, viewContext, parent);
}

MButton *IntercomButtons::createTalkToRoomButton(qint64 roomId, ViewContext *viewContext, QWidget *parent)
{
    return new intercom_view_kit_impl::TalkToRoomButton(roomId, viewContext, parent);
}

MButton *IntercomButtons::createListenInRoomButton(qint64 roomId, ViewContext *viewContext, QWidget *parent)
{
    return new intercom_view_kit_impl::ListenInRoomButton(roomId, viewContext, parent);
}

void IntercomButtons::popupAudioVideoDevices(ViewContext *viewContext, QWidget *host)
{
    intercom_view_kit_impl::SelectAudioVideoDevicesWidget::popup(viewContext, host);
}
