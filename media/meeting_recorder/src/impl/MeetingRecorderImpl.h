/*
 * Declares the recorder behind MeetingRecorder: it holds the state, the two actions and the
 * session that exists between start and stop. Progress reported by the session is passed on
 * through this object's own signal, so listeners need not follow each new session.
 */
#pragma once

#include "MeetingRecorder.h"
#include "impl/RecordingProgressInfo.h"
#include "impl/RecordingSession.h"

#include <QPointer>

class ViewContext;

namespace meeting_recorder_impl {

class PauseResumeAction;
class StartStopAction;

class MeetingRecorderImpl : public MeetingRecorder
{
    Q_OBJECT

public:
    // A child of the view context.
    MeetingRecorderImpl(qint64 roomId, ViewContext *viewContext);
    // A running recording is finished as if stopped.
    ~MeetingRecorderImpl() override;

    // "meeting_recorder_impl::MeetingRecorderImpl[<room id>]".
    static QString objectNameFor(qint64 roomId);

    void setState(State state) override;
    State state() const override { return m_state; }
    QAction *startStopAction() const override;
    QAction *pauseResumeAction() const override;
    QWidget *createProgressWidget(QWidget *parent) const override;

    qint64 roomId() const { return m_roomId; }
    ViewContext *viewContext() const { return m_viewContext; }
    // Null when stopped, and still null during the stateChanged() that announces a start, since
    // the session is made after it.
    RecordingSession *session() const { return m_session; }

signals:
    void recordingProgressUpdated(const meeting_recorder_impl::RecordingProgressInfo &progressInfo);

private:
    qint64 m_roomId;
    ViewContext *m_viewContext;
    State m_state = Stopped;
    bool m_isViewContextClosing = false;
    // Turns null by itself when the session is deleted, which is how setState() knows that the
    // next start needs a new one.
    QPointer<RecordingSession> m_session;
    StartStopAction *m_startStopAction;
    PauseResumeAction *m_pauseResumeAction;
};

} // namespace meeting_recorder_impl
