#pragma once

#include <QtGlobal>

class MButton;
class QWidget;
class ViewContext;

// The kit's room intercom buttons and its device chooser, for views outside the kit
// that show them (the call wizard's tool bar).
class IntercomButtons
{
public:
    IntercomButtons() = delete;

    // Checkable round buttons bound to the room's intercom actions for streaming my
    // video, talking and listening.
    static MButton *createStreamVideoToRoomButton(qint64 roomId, ViewContext *viewContext, QWidget *parent);
    static MButton *createTalkToRoomButton(qint64 roomId, ViewContext *viewContext, QWidget *parent);
    static MButton *createListenInRoomButton(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    // Pops up the profile's "Audio and Video Devices" tool widget and raises it (host
    // null: the view context's host for tool widgets).
    static void popupAudioVideoDevices(ViewContext *viewContext, QWidget *host);
};
