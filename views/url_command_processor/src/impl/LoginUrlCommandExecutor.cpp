/*
 * Drives one login command through a chain of states: activate the profile, wait for its main
 * widget, open the room, then show the message. setState() runs the handler of the state it enters
 * at once, so several states can pass within one execute() call. While the room or message is
 * missing, engine events and a repeating retry both lead back to the same handler, and its state
 * check drops late calls. A failure, a timeout or the last step ends in Finished, which cuts the
 * connections and deletes the object.
 */
#include "impl/LoginUrlCommandExecutor.h"

#include "AppContext.h"
#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "Network.h"
#include "RoomEngine.h"
#include "RoomPool.h"
#include "TextMessageEngine.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "impl/Msg.h"
#include "time_util/GreenTimer.h"

#include <QDebug>
#include <QTimer>

namespace url_command_processor_impl {

LoginUrlCommandExecutor::LoginUrlCommandExecutor(AppContext *appContext, const LoginUrlCommand &command,
                                                 const UrlCommandUtils::Confirm &confirm)
    : m_appContext(appContext)
    , m_command(command)
    , m_confirm(confirm)
    , m_timeoutTimer(new GreenTimer(this))
{
    m_timeoutTimer->setSingleShot(true);
    m_timeoutTimer->setInterval(TimeoutMs);
    connect(m_timeoutTimer, &GreenTimer::timeout, this, [this] {
        qWarning().noquote() << "LoginUrlCommandExecutor timeout";
        setState(Finished);
    });
}

void LoginUrlCommandExecutor::execute()
{
    // A second call finds a later state and does nothing, so the profile is resolved and the login
    // queued only once.
    if (m_state != Initial)
        return;
    qDebug().noquote() << "Executing login URL command. Profile:" << m_command.profileName()
                       << "Room:" << m_command.roomIdToOpen() << "Text message:" << m_command.textMessageIdToOpen();
    setState(ResolvingProfile);
}

void LoginUrlCommandExecutor::setState(State state)
{
    if (state == m_state)
        return;
    // Stored before the handler runs, because handlers check m_state and call setState()
    // themselves. If the main widget is already initialized, onMainWidgetInitialized() runs inside
    // the switch below and would return early on the old state.
    m_state = state;
    qDebug().noquote() << "LoginUrlCommandExecutor state changed:" << int(state);
    switch (state) {
    case Initial:
        break;
    case ResolvingProfile:
        resolveProfile();
        break;
    case WaitingForMainWidget:
        // Started before the handler, so that a nested change to Finished can stop it. Each
        // waiting state starts it again, so the two minutes count per state and not for the whole
        // command.
        m_timeoutTimer->start();
        waitForMainWidget();
        break;
    case OpeningRoom:
        m_timeoutTimer->start();
        listenToEngine();
        handleOpenRoomId();
        break;
    case OpeningTextMessage:
        m_timeoutTimer->start();
        listenToEngine();
        handleOpenTextMessageId();
        break;
    case Finished:
        m_timeoutTimer->stop();
        stopListeningToEngine();
        disconnect(m_appMainWidgetConnection);
        disconnect(m_viewMainWidgetConnection);
        // Calls already queued may still arrive before the deletion; they find Finished and return
        // or change nothing.
        deleteLater();
        break;
    }
}

void LoginUrlCommandExecutor::resolveProfile()
{
    Profile *profile = UrlCommandUtils::activateProfile(m_appContext, m_command.userLoginSettings(),
                                                        m_command.profileName(), m_command.proxySettings(), m_confirm);
    // Null also when the user declines the replacement of stored values; the command then ends
    // without a login.
    if (!profile) {
        qWarning().noquote() << "LoginUrlCommandExecutor failed to resolve profile:" << m_command.profileName();
        setState(Finished);
        return;
    }
    m_profile = profile;
    ViewContext *viewContext = m_appContext->findViewContextByProfile(profile);
    const bool isLoggedIn = viewContext && viewContext->network() && viewContext->network()->isLoggedIn();
    const bool carriesSettings = !m_command.userLoginSettings().isNull() || !m_command.proxySettings().isNull();
    // New settings call for a login even if the profile is logged in; without them, a logged-in
    // profile is left as it is and only the room is opened.
    if (carriesSettings || !isLoggedIn) {
        const QString name = profile->profileName();
        QPointer<AppContext> appContext = m_appContext;
        // The application context is the timer's receiver and the name is captured by value,
        // because this executor may finish and be deleted before the login runs.
        QTimer::singleShot(0, m_appContext, [appContext, name] {
            if (appContext)
                appContext->login(name);
        });
    }
    // A room id of -1 means that no room is to be opened, so the work ends with the queued login.
    setState(m_command.roomIdToOpen() == -1 ? Finished : WaitingForMainWidget);
}

void LoginUrlCommandExecutor::waitForMainWidget()
{
    ViewContext *viewContext = m_profile ? m_appContext->findViewContextByProfile(m_profile) : nullptr;
    if (viewContext && viewContext->isMainWidgetInitialized()) {
        onMainWidgetInitialized(viewContext);
    } else if (viewContext) {
        disconnect(m_viewMainWidgetConnection);
        // The guard turns null if the view context is destroyed, so the slot doesn't pass on a
        // dangling pointer.
        QPointer<ViewContext> guarded = viewContext;
        m_viewMainWidgetConnection = connect(viewContext, &ViewContext::mainWidgetInitialized, this, [this, guarded] {
            if (guarded)
                onMainWidgetInitialized(guarded);
        });
    } else {
        // The profile has no view context yet, so the application-wide signal is used. It can
        // report other profiles too, which onMainWidgetInitialized() filters out.
        disconnect(m_appMainWidgetConnection);
        m_appMainWidgetConnection = connect(m_appContext, &AppContext::mainWidgetInitialized, this,
                                            &LoginUrlCommandExecutor::onMainWidgetInitialized);
    }
}

void LoginUrlCommandExecutor::onMainWidgetInitialized(ViewContext *viewContext)
{
    // The profile was deleted during the wait, so there is nothing left to open.
    if (!m_profile) {
        setState(Finished);
        return;
    }
    if (m_state != WaitingForMainWidget || viewContext->profile() != m_profile)
        return;
    disconnect(m_appMainWidgetConnection);
    disconnect(m_viewMainWidgetConnection);
    m_viewContext = viewContext;
    setState(OpeningRoom);
}

void LoginUrlCommandExecutor::listenToEngine()
{
    // OpeningRoom and OpeningTextMessage both call this; dropping the old connection first keeps
    // an event from being handled twice.
    stopListeningToEngine();
    if (m_viewContext && m_viewContext->model())
        m_engineConnection = connect(m_viewContext->model()->engine(), &Engine::engineEvent, this,
                                     &LoginUrlCommandExecutor::onEngineEvent);
}

void LoginUrlCommandExecutor::stopListeningToEngine()
{
    disconnect(m_engineConnection);
}

void LoginUrlCommandExecutor::handleOpenRoomId()
{
    // Cleared ahead of the returns, so that a lookup which fails again can schedule the next
    // retry.
    m_isRoomRetryScheduled = false;
    if (m_state != OpeningRoom)
        return;
    if (!m_viewContext) {
        setState(Finished);
        return;
    }
    const qint64 roomId = m_command.roomIdToOpen();
    const Room room = m_viewContext->model()->engine()->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull()) {
        if (!m_isWaitingForRoomLogged) {
            m_isWaitingForRoomLogged = true;
            qDebug().noquote() << "LoginUrlCommandExecutor is waiting for room:" << roomId;
        }
        scheduleOpenRoomRetry();
        return;
    }
    // The room is found, so further room events must not lead back here while it is being shown.
    stopListeningToEngine();
    ShowRoomWidgetSpec spec(roomId);
    if (m_command.textMessageIdToOpen() != -1)
        spec.m_textMessageIdToScrollTo = m_command.textMessageIdToOpen();
    m_viewContext->showRoomWidget(spec);

    const IntercomSettings &wanted = m_command.intercomSettings();
    if (!wanted.isNull()) {
        // One question covers microphone and camera together. Without a confirm callback the
        // answer counts as no, while listening and watching are still switched on.
        bool isMediaAllowed = true;
        // Microphone and camera go on only with the user's consent.
        if (wanted.talk() || wanted.stream()) {
            const QString question = Msg::mediaQuestion().arg(room.roomName(), m_profile ? m_profile->profileName() : QString());
            isMediaAllowed = m_confirm && m_confirm(question);
        }
        CRoom *cRoom = m_viewContext->model()->roomPool()->getOrCreateCRoom(roomId);
        // Starts from the room's current switches and only turns some on, so those the command
        // doesn't ask for keep their value.
        MasterIntercomState state = cRoom->masterIntercomState();
        if (wanted.listen())
            state.setListenEnabled(true);
        if (wanted.watch())
            state.setWatchVideoEnabled(true);
        if (wanted.talk() && isMediaAllowed)
            state.setTalkEnabled(true);
        if (wanted.stream() && isMediaAllowed)
            state.setVideoStreamEnabled(true);
        cRoom->setMasterIntercomState(state);
    }
    setState(m_command.textMessageIdToOpen() == -1 ? Finished : OpeningTextMessage);
}

void LoginUrlCommandExecutor::handleOpenTextMessageId()
{
    m_isTextMessageRetryScheduled = false;
    // The flag covers the delay before showing: a retry or event arriving then would otherwise
    // schedule the message a second time.
    if (m_state != OpeningTextMessage || m_isShowTextMessageScheduled)
        return;
    const qint64 textMessageId = m_command.textMessageIdToOpen();
    if (!m_viewContext || textMessageId == -1) {
        setState(Finished);
        return;
    }
    const TextMessage message =
        m_viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
    if (message.isNull()) {
        if (!m_isWaitingForTextMessageLogged) {
            m_isWaitingForTextMessageLogged = true;
            qDebug().noquote() << "LoginUrlCommandExecutor is waiting for text message:" << textMessageId;
        }
        scheduleOpenTextMessageRetry();
        return;
    }
    stopListeningToEngine();
    m_isShowTextMessageScheduled = true;
    singleShot(ShowDelayMs, &LoginUrlCommandExecutor::showTextMessageInRoom);
}

void LoginUrlCommandExecutor::showTextMessageInRoom()
{
    m_isShowTextMessageScheduled = false;
    if (m_state != OpeningTextMessage)
        return;
    if (m_viewContext)
        m_viewContext->showTextMessageInRoom(m_command.textMessageIdToOpen());
    setState(Finished);
}

void LoginUrlCommandExecutor::scheduleOpenRoomRetry()
{
    // Both retries and events can end in a failed lookup; the flag keeps at most one retry
    // pending.
    if (m_isRoomRetryScheduled)
        return;
    m_isRoomRetryScheduled = true;
    singleShot(RetryMs, &LoginUrlCommandExecutor::handleOpenRoomId);
}

void LoginUrlCommandExecutor::scheduleOpenTextMessageRetry()
{
    if (m_isTextMessageRetryScheduled)
        return;
    m_isTextMessageRetryScheduled = true;
    singleShot(RetryMs, &LoginUrlCommandExecutor::handleOpenTextMessageId);
}

void LoginUrlCommandExecutor::singleShot(int milliseconds, void (LoginUrlCommandExecutor::*method)())
{
    // A child of the executor, so pending calls vanish with it.
    auto *timer = new GreenTimer(this);
    timer->setSingleShot(true);
    connect(timer, &GreenTimer::timeout, this, [this, timer, method] {
        // Deletion is deferred because the timer is still emitting its signal here.
        timer->deleteLater();
        (this->*method)();
    });
    timer->start(milliseconds);
}

void LoginUrlCommandExecutor::onEngineEvent(const EngineEvent &event)
{
    const qint64 roomId = m_command.roomIdToOpen();
    switch (event.type()) {
    case EngineEventType::RoomCreated:
        if (m_state == OpeningRoom && static_cast<const RoomCreatedEngineEvent &>(event).roomId() == roomId)
            handleOpenRoomId();
        break;
    case EngineEventType::RoomUpdated:
        if (m_state == OpeningRoom && static_cast<const RoomUpdatedEngineEvent &>(event).roomId() == roomId)
            handleOpenRoomId();
        break;
    // The user's relation to the room can arrive apart from the room itself, so it prompts another
    // lookup as well.
    case EngineEventType::UserToRoomRelationCreated:
        if (m_state == OpeningRoom
            && static_cast<const UserToRoomRelationCreatedEngineEvent &>(event).roomId() == roomId)
            handleOpenRoomId();
        break;
    case EngineEventType::UserToRoomRelationUpdated:
        if (m_state == OpeningRoom
            && static_cast<const UserToRoomRelationUpdatedEngineEvent &>(event).roomId() == roomId)
            handleOpenRoomId();
        break;
    case EngineEventType::TextMessagesCreated:
        // Looks the message up after a short delay. Several matching events may queue several
        // calls; the first that finds the message sets m_isShowTextMessageScheduled, and the rest
        // return.
        if (m_state == OpeningTextMessage
            && static_cast<const TextMessagesCreatedEngineEvent &>(event).textMessages().containsByTextMessageId(
                m_command.textMessageIdToOpen()))
            singleShot(ShowDelayMs, &LoginUrlCommandExecutor::handleOpenTextMessageId);
        break;
    case EngineEventType::TextMessagesUpdated:
        if (m_state == OpeningTextMessage
            && static_cast<const TextMessagesUpdatedEngineEvent &>(event).textMessages().containsByTextMessageId(
                m_command.textMessageIdToOpen()))
            singleShot(ShowDelayMs, &LoginUrlCommandExecutor::handleOpenTextMessageId);
        break;
    default:
        break;
    }
}

} // namespace url_command_processor_impl
