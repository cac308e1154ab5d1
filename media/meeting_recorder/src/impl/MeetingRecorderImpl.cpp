/*
 * Runs the recording state machine of one room. The first move out of Stopped creates a
 * RecordingSession, later moves pause or resume that same session, and stopping deletes it and
 * offers the file in a dialog. Listeners hear of each accepted change before the session is
 * touched.
 */
#include "impl/MeetingRecorderImpl.h"

#include "ViewContext.h"
#include "impl/PauseResumeAction.h"
#include "impl/RecordedMeetingDialog.h"
#include "impl/RecordingProgressWidget.h"
#include "impl/RecordingSession.h"
#include "impl/StartStopAction.h"

#include <QDebug>

namespace meeting_recorder_impl {

MeetingRecorderImpl::MeetingRecorderImpl(qint64 roomId, ViewContext *viewContext)
    : MeetingRecorder(viewContext)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
{
    // Lets the progress struct travel through queued signal connections.
    qRegisterMetaType<RecordingProgressInfo>();
    m_startStopAction = new StartStopAction(this);
    // The action's constructor already calls viewContext() and state(), so the members behind them
    // must be set by now.
    m_pauseResumeAction = new PauseResumeAction(this);
    // The profile's services go before the context's children: a running recording is
    // finished while they still exist, without a dialog that could no longer work.
    connect(viewContext, &ViewContext::aboutToBeDestroyed, this, [this] {
        // Set before stopping, because setState() reads it to skip the dialog.
        m_isViewContextClosing = true;
        if (m_state != Stopped)
            setState(Stopped);
    });
}

MeetingRecorderImpl::~MeetingRecorderImpl()
{
    if (m_state != Stopped)
        setState(Stopped);
}

QString MeetingRecorderImpl::objectNameFor(qint64 roomId)
{
    return QStringLiteral("meeting_recorder_impl::MeetingRecorderImpl[") + QString::number(roomId) + QLatin1Char(']');
}

void MeetingRecorderImpl::setState(State state)
{
    if (state == m_state) {
        qCritical() << "Self-transitions are not allowed";
        return;
    }
    if (m_state == Stopped && state == Paused) {
        qCritical() << "Transition from-Stopped-to-Paused is not allowed";
        return;
    }
    // Stored before the signal, so that slots calling state() see the new value.
    m_state = state;
    emit stateChanged();

    if (state == Stopped) {
        if (m_session) {
            // The path is read from the session, so this comes before the delete.
            if (!m_isViewContextClosing)
                RecordedMeetingDialog::popup(m_roomId, m_session->filePathName(), m_viewContext);
            delete m_session;
        }
        return;
    }
    if (!m_session) {
        RecordingSession *session = RecordingSession::tryToCreateInstance(m_roomId, m_viewContext, this);
        if (!session) {
            // Listeners were already told of the start, so a second change takes it back. With no
            // session there is no dialog.
            setState(Stopped);
            return;
        }
        m_session = session;
        connect(session, &RecordingSession::recordingProgressUpdated, this,
                &MeetingRecorderImpl::recordingProgressUpdated);
    }
    // Also runs for a session just created, so a new recording starts through resume().
    if (state == Recording)
        m_session->resume();
    else
        m_session->pause();
}

QAction *MeetingRecorderImpl::startStopAction() const
{
    return m_startStopAction;
}

QAction *MeetingRecorderImpl::pauseResumeAction() const
{
    return m_pauseResumeAction;
}

QWidget *MeetingRecorderImpl::createProgressWidget(QWidget *parent) const
{
    return new RecordingProgressWidget(this, parent);
}

} // namespace meeting_recorder_impl
