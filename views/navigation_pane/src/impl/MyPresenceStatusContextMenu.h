#pragma once

#include "PresenceStatus.h"
#include "widgets/mmenu/MMenu.h"

class MAction;
class ViewContext;

namespace navigation_pane_impl {

// The presence statuses of a logged-in user, and the log-out action in a section of its
// own; empty while not logged in.
class MyPresenceStatusContextMenu : public MMenu
{
    Q_OBJECT

public:
    static MyPresenceStatusContextMenu *popup(ViewContext *viewContext);

    MyPresenceStatusContextMenu(ViewContext *viewContext, QWidget *parent);

    MAction *addSetPresenceStatusAciton(const PresenceStatus &status);

public slots:
    void onActionTriggered();

private:
    ViewContext *m_viewContext;
};

} // namespace navigation_pane_impl
