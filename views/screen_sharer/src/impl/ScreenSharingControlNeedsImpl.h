#pragma once

#include "ScreenSharingControlNeeds.h"

class EngineEvent;
class ModelEvent;
class ViewContext;

namespace screen_sharer_impl {

class GlobalHotkeyInterceptor;

// The viewers of my shared screen and the set of viewers who may steer it. The set is
// kept here and changed only by this sharer (the wizard's choice, a grant or a withdrawal
// in the control window, the hot key, the end of sharing); it is mirrored into the room's
// remote-control summary under my id and told to the server on every change and login.
class ScreenSharingControlNeedsImpl : public ScreenSharingControlNeeds
{
    Q_OBJECT

public:
    ScreenSharingControlNeedsImpl(qint64 roomId, ViewContext *viewContext, QObject *parent);
    ~ScreenSharingControlNeedsImpl() override;

    ScreenViewerUser screenViewerUser(qint64 userId) const override;
    QList<ScreenViewerUser> screenViewerUsers() const override;
    FlatSet<qint64> screenViewerWithRemoteControlUserIds() const override;
    void setRemoteControlEnabledForScreenViewerUser(qint64 userId, bool enabled) override;

    // My own id is dropped.
    void setUsersWithRemoteControl(const FlatSet<qint64> &userIds);
    void disableRemoteControlForAllUsers();

    // Ctrl+Alt+F8 while anyone has remote control: it takes control back from everybody.
    GlobalHotkeyInterceptor *hotkeyInterceptor() const { return m_hotkeyInterceptor; }

private:
    void onNetworkStateChanged();
    void onEngineEvent(const EngineEvent &event);
    void onModelEvent(const ModelEvent &event);
    void onDisableRemoteControlHotKeyIntercepted(bool *handled);
    void updateHotkeyInterceptor();
    void emitViewerUserChangedChecked(qint64 userId);
    bool isUserInRoom(qint64 userId) const;
    void storeUsers(const FlatSet<qint64> &userIds);
    void mirrorIntoSummary();
    void sendSetRemoteControlEnabledRequest();
    qint64 myUserId() const;

    qint64 m_roomId;
    ViewContext *m_viewContext;
    FlatSet<qint64> m_userIds;
    GlobalHotkeyInterceptor *m_hotkeyInterceptor = nullptr;
};

} // namespace screen_sharer_impl
