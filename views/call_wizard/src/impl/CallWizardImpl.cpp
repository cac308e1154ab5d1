/*
 * Opens the call wizard of a room and picks its page from the states of the room's call peers.
 * popup looks for a running wizard under a key of profile and room; a found one updates its caller
 * and picks its page again, otherwise a new one is built with the caller chosen beforehand. The
 * choice reads the peers afresh each time, so it can be repeated when they change. The caller's id
 * is kept between choices.
 */
#include "impl/CallWizardImpl.h"

#include "AppContext.h"
#include "Engine.h"
#include "EngineError.h"
#include "Model.h"
#include "application_config/Profile.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomPool.h"
#include "ViewContext.h"
#include "call/CallPeers.h"
#include "dpi/DpiInfo.h"
#include "impl/CallWizardPage.h"
#include "impl/IncomingDialingPage.h"
#include "impl/IncomingGroupTalkingPage.h"
#include "impl/Msg.h"
#include "impl/OutgoingGroupTalkingPage.h"
#include "impl/PrivateOutgoingDialingPage.h"
#include "impl/PrivateTalkingPage.h"
#include "impl/StartGroupCallPage.h"
#include "impl/StartPrivateCallPage.h"
#include "prime/StringUtil.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetKey.h"
#include "widgets/tool_widget/ToolWidgetOptions.h"
#include "widgets/window/WidgetUtil.h"

#include <QMainWindow>
#include <QtDebug>

namespace call_wizard_impl {

namespace {

Room findRoom(qint64 roomId, ViewContext *viewContext)
{
    return viewContext->model()->engine()->roomEngine()->findRoomByRoomId(roomId);
}

// Takes the first list entry, so the result is the smallest id only while callPeersByCallState
// lists peers by ascending user id. -1 means that nobody rings.
qint64 smallestRingingUserId(CallPeers *callPeers)
{
    const QList<CallPeer> ringing = callPeers->callPeersByCallState(CallState::IncomingDialingInProgress);
    return ringing.isEmpty() ? -1 : ringing.first().userId();
}

} // namespace

CallWizardImpl::CallWizardImpl(qint64 roomId, qint64 callerUserId, ViewContext *viewContext)
    : m_roomId(roomId)
    , m_callerUserId(callerUserId)
    , m_viewContext(viewContext)
    , m_currentPageHolder(this)
{
    const Room room = findRoom(roomId, viewContext);
    // An unknown room is logged and leaves the wizard without title and page, so currentPage()
    // must not be taken for granted after construction.
    if (room.isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomId);
        return;
    }
    setWindowTitle(viewContext->model()->roomDisplayName(roomId) + QStringLiteral(" - ")
                   + (room.roomType() == RoomType::Public ? Msg::group_call() : Msg::private_call()));
    setSuitableCallWizardPage();
}

// The key joins the class name cut from the signature text, the profile name and the room id. The
// same room in two profiles therefore gets two wizards. popup and other users of find must build
// their key here, or they miss the running wizard.
ToolWidgetKey CallWizardImpl::toolWidgetKey(qint64 roomId, ViewContext *viewContext)
{
    static const QString name = StringUtil::fullClassNameFromFullMethodName(
        QStringLiteral("static void call_wizard_impl::CallWizardImpl::popup(qint64, ViewContext*)"));
    return ToolWidgetKey(name, viewContext->profile()->profileName(), roomId);
}

void CallWizardImpl::popup(qint64 roomId, ViewContext *viewContext)
{
    viewContext->showRoom(roomId);
    const ToolWidgetKey key = toolWidgetKey(roomId, viewContext);
    // A running wizard is reused. Its caller is updated before the page is chosen, because the new
    // page gets the wizard and can read the caller from it.
    if (CallWizardImpl *wizard = find(key)) {
        wizard->adoptRingingCaller();
        wizard->setSuitableCallWizardPage();
        return;
    }
    Model *model = viewContext->model();
    qint64 callerUserId = smallestRingingUserId(model->roomPool()->getOrCreateCRoom(roomId)->callPeers());
    if (callerUserId == -1)
        callerUserId = model->myUserId();
    ToolWidgetOptions options;
    options.setInToolWindowIfOnDesktop(viewContext->uiSchemeType() == UiSchemeType::Split);
    // The lambda copies the ids and the view context pointer, so it does not depend on the locals
    // of popup.
    ToolWidget::popup([=] { return new CallWizardImpl(roomId, callerUserId, viewContext); },
                      viewContext->findRoomWidget(roomId), key, options);
}

CallWizardImpl *CallWizardImpl::find(const ToolWidgetKey &key)
{
    ToolWidget *tool = ToolWidget::find(key);
    // Null both when no tool widget has this key and when its content is of another class.
    return tool ? qobject_cast<CallWizardImpl *>(tool->dialogWidget()) : nullptr;
}

// Keeps the shown caller stable: if 12 is the caller and still rings, a ringing 7 changes nothing.
// Once 12 has stopped, 7 takes over.
void CallWizardImpl::adoptRingingCaller()
{
    if (callerCallPeer().callState() == CallState::IncomingDialingInProgress)
        return;
    const qint64 ringing = smallestRingingUserId(callPeers());
    if (ringing != -1)
        m_callerUserId = ringing;
}

// A room that is not found counts as private, so callers get the private pages for it.
bool CallWizardImpl::isGroupRoom() const
{
    const Room room = findRoom(m_roomId, m_viewContext);
    return !room.isNull() && room.roomType() == RoomType::Public;
}

CRoom *CallWizardImpl::cRoom() const
{
    return m_viewContext->model()->roomPool()->getOrCreateCRoom(m_roomId);
}

CallPeers *CallWizardImpl::callPeers() const
{
    return cRoom()->callPeers();
}

CallPeer CallWizardImpl::callerCallPeer() const
{
    return callPeers()->findByUserId(m_callerUserId);
}

void CallWizardImpl::setSuitableCallWizardPage()
{
    const bool group = isGroupRoom();
    CallPeers *peers = callPeers();
    const qint64 myUserId = m_viewContext->model()->myUserId();
    if (peers->findByUserId(myUserId).callState() == CallState::OnTheLineInCall) {
        if (group)
            setCurrentPage(new IncomingGroupTalkingPage(this));
        else
            setCurrentPage(new PrivateTalkingPage(false, this));
        return;
    }
    if (!peers->callPeersByCallState(CallState::IncomingDialingInProgress).isEmpty()) {
        setCurrentPage(new IncomingDialingPage(this));
        raiseMainWindow();
        return;
    }
    if (!peers->callPeersByCallState(CallState::OutgoingDialingInProgress).isEmpty()) {
        // The running dialing is shown as it is, with the video choice of the page that
        // started it; it is not started again.
        if (group) {
            // Those still dialed and those who already answered, without me: dialed 3 and 8,
            // talking 5, my id 3 gives 5 and 8.
            FlatSet<qint64> callees = peers->userIdsByCallState(CallState::OutgoingDialingInProgress);
            callees.unite(peers->userIdsByCallState(CallState::OnTheLineInCall));
            callees.remove(myUserId);
            // Read before setCurrentPage replaces the page. If another kind of page or none is
            // shown, the cast gives null and the new page starts without video.
            const auto *dialing = qobject_cast<OutgoingGroupTalkingPage *>(currentPage());
            setCurrentPage(new OutgoingGroupTalkingPage(callees, dialing && dialing->withVideo(), this,
                                                        OutgoingGroupTalkingPage::ShowRunningDialing));
        } else {
            const auto *dialing = qobject_cast<PrivateOutgoingDialingPage *>(currentPage());
            setCurrentPage(new PrivateOutgoingDialingPage(dialing && dialing->withVideo(), this,
                                                          PrivateOutgoingDialingPage::ShowRunningDialing));
        }
        raiseMainWindow();
        return;
    }
    if (group)
        setCurrentPage(new StartGroupCallPage(this));
    else
        setCurrentPage(new StartPrivateCallPage(this));
}

void CallWizardImpl::setCurrentPage(CallWizardPage *page)
{
    m_currentPageHolder.setCurrentPage(page);
}

// Deletion waits for the event loop, so a page can call this from its own slot although it is a
// child of the wizard and dies with it.
void CallWizardImpl::close()
{
    deleteLater();
}

// Does nothing when there is no application context or no main window.
void CallWizardImpl::raiseMainWindow() const
{
    if (AppContext *appContext = m_viewContext->appContext()) {
        if (QMainWindow *window = appContext->mainWindow())
            WidgetUtil::showRaiseActivate(window);
    }
}

QSize CallWizardImpl::sizeHint() const
{
    return DpiInfo(this).dipToLogicalSize(380, 540);
}

} // namespace call_wizard_impl
