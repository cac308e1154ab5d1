#pragma once

#include "widgets/button/MAction.h"

class ViewContext;

// "Show User Profile" for a user found by the find-user panel.
class ShowFoundUserProfileAction : public MAction
{
    Q_OBJECT

public:
    // The host window is the host's own; the overview is placed by the view context.
    ShowFoundUserProfileAction(qint64 userId, ViewContext *viewContext, QWidget *hostWindow, QObject *parent);

    qint64 userId() const { return m_userId; }

private:
    void onTriggered();

    qint64 m_userId;
    ViewContext *m_viewContext;
};
