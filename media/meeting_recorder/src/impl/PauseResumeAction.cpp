/*
 * Keeps one action in step with the recorder's state: it offers pausing while recording, resuming
 * while paused, and has neither icon nor tooltip when stopped. A click only asks the recorder for
 * the new state; the look changes when stateChanged() comes back.
 */
#include "impl/PauseResumeAction.h"

#include "impl/MeetingRecorderImpl.h"
#include "impl/Msg.h"
#include "impl/Resources.h"

namespace meeting_recorder_impl {

PauseResumeAction::PauseResumeAction(MeetingRecorderImpl *recorder)
    : InteractiveAction(Resources::global().m_resumeIcon, recorder->viewContext(), recorder)
    , m_recorder(recorder)
{
    connect(recorder, &MeetingRecorder::stateChanged, this, &PauseResumeAction::refresh);
    // Sets the look for the current state at once, as no signal has arrived yet.
    refresh();
}

void PauseResumeAction::refresh()
{
    InteractiveAction::refresh();
    switch (m_recorder->state()) {
    case MeetingRecorder::Recording:
        setToolTip(Msg::pause());
        setSvgIcon(Resources::global().m_pauseIcon);
        break;
    case MeetingRecorder::Paused:
        setToolTip(Msg::resume());
        setSvgIcon(Resources::global().m_resumeIcon);
        break;
    case MeetingRecorder::Stopped:
        setToolTip(QString());
        setSvgIcon(SvgIcon());
        break;
    }
}

void PauseResumeAction::onTriggered()
{
    // A trigger while stopped does nothing, since setState() refuses to go from Stopped to Paused.
    if (m_recorder->state() == MeetingRecorder::Recording)
        m_recorder->setState(MeetingRecorder::Paused);
    else if (m_recorder->state() == MeetingRecorder::Paused)
        m_recorder->setState(MeetingRecorder::Recording);
}

} // namespace meeting_recorder_impl
