#pragma once

#include "widgets/button/MButton.h"

class CanUseIntercomPermissionWatcher;
class ModelEvent;
class ViewContext;

// The room tool bar's "Intercom" button: puts my user on the room's line as an intercom
// participant and takes it off again; during a call it ends my part of the call.
class ToggleIntercomToolBarButton : public MButton
{
    Q_OBJECT

public:
    ToggleIntercomToolBarButton(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    CanUseIntercomPermissionWatcher *permissionWatcher() const { return m_permissionWatcher; }

private:
    void onClicked();
    void refresh();
    void onModelEvent(const ModelEvent &event);
    void onCanUseIntercomPermissionChanged();

    qint64 m_roomId;
    ViewContext *m_viewContext;
    CanUseIntercomPermissionWatcher *m_permissionWatcher;
};
