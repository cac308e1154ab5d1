/*
 * Keeps the action's icon, tooltip and visibility in step with the recorder's state and the user's
 * permission, both handled by refresh().
 */
#include "impl/StartStopAction.h"

#include "Model.h"
#include "PermissionWatcher.h"
#include "RecordVoiceMeetingsPermissionWatcher.h"
#include "ViewContext.h"
#include "impl/MeetingRecorderImpl.h"
#include "impl/Msg.h"
#include "impl/Resources.h"

namespace meeting_recorder_impl {

StartStopAction::StartStopAction(MeetingRecorderImpl *recorder)
    : InteractiveAction(Resources::global().m_startIcon, recorder->viewContext(), recorder)
    , m_recorder(recorder)
{
    connect(recorder, &MeetingRecorder::stateChanged, this, &StartStopAction::refresh);
    Model *model = recorder->viewContext()->model();
    setPermissionWatcher(
        new RecordVoiceMeetingsPermissionWatcher(recorder->roomId(), model->myUserId(), model->engine(), this));
    refresh();
}

void StartStopAction::refresh()
{
    InteractiveAction::refresh();
    if (!permissionWatcher() || !permissionWatcher()->permission().isGranted()) {
        setVisible(false);
        // The resulting stateChanged comes back into refresh(); by then the state is Stopped, so
        // it goes no further. The check also avoids a Stopped-to-Stopped request, which the
        // recorder refuses and logs as critical.
        if (m_recorder->state() != MeetingRecorder::Stopped)
            m_recorder->setState(MeetingRecorder::Stopped);
        return;
    }
    if (m_recorder->state() == MeetingRecorder::Stopped) {
        setToolTip(Msg::startMeetingRecording());
        setSvgIcon(Resources::global().m_startIcon);
    } else {
        setToolTip(Msg::finishMeetingRecording());
        setSvgIcon(Resources::global().m_stopIcon);
    }
    setVisible(true);
}

void StartStopAction::onTriggered()
{
    // A paused recording counts as running here: triggering the action finishes it and does not
    // resume it.
    m_recorder->setState(m_recorder->state() == MeetingRecorder::Stopped ? MeetingRecorder::Recording
                                                                          : MeetingRecorder::Stopped);
}

} // namespace meeting_recorder_impl
