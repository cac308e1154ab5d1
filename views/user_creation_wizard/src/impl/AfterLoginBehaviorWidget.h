#pragma once

#include "IntercomSettings.h"
#include "impl/RoomTypeToOpen.h"

#include "widgets/mmenu/MMenu.h"

#include <QPointer>
#include <QWidget>

class MButton;

class QAction;
class ViewContext;

namespace user_creation_wizard_impl {

class IntercomSettingsWidget;

// What the client does after the new user's first login: open the new private or group
// chat, and which intercom functions to switch on there. Visible only while there is a
// chat to open.
class AfterLoginBehaviorWidget : public QWidget
{
    Q_OBJECT

public:
    AfterLoginBehaviorWidget(ViewContext *viewContext, QWidget *parent);

    void setRoomsToChooseFrom(qint64 privateRoomId, qint64 publicRoomId);
    RoomTypeToOpen roomTypeToOpen() const { return m_roomTypeToOpen; }
    qint64 roomIdToOpen() const;
    IntercomSettings intercomSettings() const;

    MButton *choiceButton() const { return m_choiceButton; }
    IntercomSettingsWidget *intercomSettingsWidget() const { return m_intercomSettingsWidget; }
    // The choice menu while it is open, and its entries.
    MMenu *menu() const { return m_menu; }
    QList<QAction *> menuActions() const;

signals:
    void changed();

public slots:
    void onRoomTypeToOpenButtonClicked();
    void onMenuActionTriggered();

private:
    void adjustControls();

    qint64 m_privateRoomId = -1;
    qint64 m_publicRoomId = -1;
    ViewContext *m_viewContext;
    RoomTypeToOpen m_roomTypeToOpen;
    MButton *m_choiceButton;
    IntercomSettingsWidget *m_intercomSettingsWidget;
    QPointer<MMenu> m_menu;
    QList<QPointer<QAction>> m_menuActions;
};

} // namespace user_creation_wizard_impl
