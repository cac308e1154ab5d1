#pragma once

#include <QObject>

class CallPeersChangedModelEvent;
class ModelEvent;
class ViewContext;

namespace call_view_kit_impl {

// What follows a change of a room's call peers: my intercom switches as my user goes on
// or off the line, the end of my side of a call on the server, and the end of a call
// that one participant is left in.
class CallPeersChangeHandler : public QObject
{
    Q_OBJECT
public:
    CallPeersChangeHandler(ViewContext *viewContext, QObject *parent);

    void onModelEvent(const ModelEvent &event);

private:
    void handleMyUserOnOffTheLine(const CallPeersChangedModelEvent &event);
    void handleMyCallPeerRemoved(const CallPeersChangedModelEvent &event);
    void handleCallAutoFinalize(const CallPeersChangedModelEvent &event);

    ViewContext *m_viewContext;
};

} // namespace call_view_kit_impl
