/*
 * Builds the concrete pane behind the abstract interface, so code that opens a pane needs neither
 * the implementation's header nor its type.
 */
#include "RemoteScreenPane.h"

#include "impl/RemoteScreenPaneImpl.h"

RemoteScreenPane::RemoteScreenPane(QWidget *parent) : MScrollArea(parent) {}

RemoteScreenPane *RemoteScreenPane::createImpl(qint64 roomId, qint64 screenPublisherUserId, ViewContext *viewContext,
                                               QWidget *parent)
{
    return new screen_sharer_impl::RemoteScreenPaneImpl(roomId, screenPublisherUserId, viewContext, parent);
}
