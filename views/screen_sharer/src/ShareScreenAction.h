#pragma once

#include "InteractiveAction.h"

class ViewContext;

// "Share Screen" of a room: checked while the room's screen is shared; triggering it starts
// sharing after an access check, or ends it.
class ShareScreenAction : public InteractiveAction
{
    Q_OBJECT

public:
    // The view context's action of the room, created as its child on first use.
    static ShareScreenAction *instance(qint64 roomId, ViewContext *viewContext);

protected:
    ShareScreenAction(ViewContext *viewContext, QObject *parent);
};
