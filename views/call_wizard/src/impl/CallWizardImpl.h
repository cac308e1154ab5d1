#pragma once

#include "impl/CallWizardPage.h"
#include "CallWizard.h"
#include "call/CallPeer.h"
#include "widgets/misc/CurrentPageHolder.h"

class CallPeers;
class CRoom;
class ToolWidgetKey;
class ViewContext;

namespace call_wizard_impl {


// The call wizard of one room: shows the page that fits the room's call peers and keeps
// no call state of its own. Hosted by a single-instance tool widget keyed by the room.
class CallWizardImpl : public CallWizard
{
    Q_OBJECT

public:
    CallWizardImpl(qint64 roomId, qint64 callerUserId, ViewContext *viewContext);

    static void popup(qint64 roomId, ViewContext *viewContext);
    static CallWizardImpl *find(const ToolWidgetKey &key);
    static ToolWidgetKey toolWidgetKey(qint64 roomId, ViewContext *viewContext);

    qint64 roomId() const { return m_roomId; }
    qint64 callerUserId() const { return m_callerUserId; }
    ViewContext *viewContext() const { return m_viewContext; }
    bool isGroupRoom() const;

    CRoom *cRoom() const;
    CallPeers *callPeers() const;
    CallPeer callerCallPeer() const;

    CallWizardPage *currentPage() const { return m_currentPageHolder.currentPage(); }
    void setSuitableCallWizardPage();
    void setCurrentPage(CallWizardPage *page);
    // Closing never cancels a dialing and never ends a call.
    void close();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

private:
    // The user calling me now: the ringing caller kept, else the smallest ringing one;
    // the caller kept when nobody rings.
    void adoptRingingCaller();
    void raiseMainWindow() const;

    qint64 m_roomId;
    qint64 m_callerUserId;
    ViewContext *m_viewContext;
    CurrentPageHolder<CallWizardPage> m_currentPageHolder;
};

} // namespace call_wizard_impl
