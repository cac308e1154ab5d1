#pragma once

#include <QObject>

class EngineEvent;
class Room;
class ViewContext;

// Shows the private chat with a user: the one the profile holds, or, when it is missing
// and may be created, the one the server creates (seen when the engine stores it). Gives
// up after 15 s. Ends exactly once with done() and then deletes itself; it also goes with
// the profile's view context.
class GoToPrivateChatRoutine : public QObject
{
    Q_OBJECT

public:
    static constexpr int TimeoutInMillis = 15000;

    GoToPrivateChatRoutine(qint64 otherUserId, ViewContext *viewContext);
    ~GoToPrivateChatRoutine() override;

    void startAndDeleteLater();
    Room findPrivateRoom() const;

signals:
    // The room shown, or -1 when the routine gave up.
    void done(qint64 roomId);

private slots:
    void onEngineEvent(const EngineEvent &event);
    void onTimeout();

private:
    void finish(qint64 roomId);

    qint64 m_otherUserId;
    ViewContext *m_viewContext;
    bool m_isStarted = false;
    bool m_isFinished = false;
};
