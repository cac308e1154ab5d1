/*
 * Holds the state, timers and connections with which one login command is carried across
 * asynchronous steps. The owner calls execute() once; from then on the object moves itself forward
 * and deletes itself on reaching Finished.
 */
#pragma once

#include "LoginUrlCommand.h"
#include "UrlCommandUtils.h"

#include <QObject>
#include <QPointer>

class AppContext;
class EngineEvent;
class GreenTimer;
class Profile;
class ViewContext;

namespace url_command_processor_impl {

// Logs the command's profile in and then opens its room and message once they are in
// the local data, retrying every half second and giving up after two minutes.
class LoginUrlCommandExecutor : public QObject
{
    Q_OBJECT

public:
    // Passed through in this order, though Finished can follow directly from each of the working
    // states.
    enum State { Initial, ResolvingProfile, WaitingForMainWidget, OpeningRoom, OpeningTextMessage, Finished };

    LoginUrlCommandExecutor(AppContext *appContext, const LoginUrlCommand &command,
                            const UrlCommandUtils::Confirm &confirm);

    void execute();
    State state() const { return m_state; }

    // Applies to each waiting state anew, so a command that opens a room and a message may take
    // longer in total.
    static constexpr int TimeoutMs = 120000;
    static constexpr int RetryMs = 500;
    static constexpr int ShowDelayMs = 100;

private:
    void setState(State state);
    void resolveProfile();
    void waitForMainWidget();
    void onMainWidgetInitialized(ViewContext *viewContext);
    void listenToEngine();
    void stopListeningToEngine();
    void handleOpenRoomId();
    void handleOpenTextMessageId();
    void showTextMessageInRoom();
    void scheduleOpenRoomRetry();
    void scheduleOpenTextMessageRetry();
    void singleShot(int milliseconds, void (LoginUrlCommandExecutor::*method)());
    void onEngineEvent(const EngineEvent &event);

    AppContext *m_appContext;
    LoginUrlCommand m_command;
    UrlCommandUtils::Confirm m_confirm;
    State m_state = Initial;
    // Guarded pointers, since the profile or its view may be destroyed during a wait; the handlers
    // test them before use.
    QPointer<Profile> m_profile;
    QPointer<ViewContext> m_viewContext;
    GreenTimer *m_timeoutTimer;
    QMetaObject::Connection m_appMainWidgetConnection;
    QMetaObject::Connection m_viewMainWidgetConnection;
    // Set only while a room or message is awaited.
    QMetaObject::Connection m_engineConnection;
    bool m_isRoomRetryScheduled = false;
    bool m_isTextMessageRetryScheduled = false;
    // True between finding the message and showing it, to keep other lookups out.
    bool m_isShowTextMessageScheduled = false;
    bool m_isWaitingForRoomLogged = false;
    bool m_isWaitingForTextMessageLogged = false;
};

} // namespace url_command_processor_impl
