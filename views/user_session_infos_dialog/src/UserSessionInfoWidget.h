#pragma once

#include "UserSessionInfo.h"

#include <QWidget>

class MButton;
class MLabel;
class ViewContext;

// One session of my user: client type, address and start, with a button that ends it.
class UserSessionInfoWidget : public QWidget
{
    Q_OBJECT

public:
    UserSessionInfoWidget(ViewContext *viewContext, const UserSessionInfo &userSessionInfo, QWidget *parent);

    const UserSessionInfo &userSessionInfo() const { return m_userSessionInfo; }
    void setUserSessionInfo(const UserSessionInfo &userSessionInfo);

    MLabel *clientTypeLabel() const { return m_clientTypeLabel; }
    MLabel *addressLabel() const { return m_addressLabel; }
    MLabel *activeSinceLabel() const { return m_activeSinceLabel; }
    MButton *deleteButton() const { return m_deleteButton; }

    // Asks the server to end the session; the request watcher overlay follows it.
    void onDeleteUserSessionButtonClicked();

private:
    ViewContext *m_viewContext;
    UserSessionInfo m_userSessionInfo;
    MLabel *m_clientTypeLabel;
    MLabel *m_addressLabel;
    MLabel *m_activeSinceLabel;
    MButton *m_deleteButton;
};
