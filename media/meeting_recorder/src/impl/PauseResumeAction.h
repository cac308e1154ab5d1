#pragma once

#include "InteractiveAction.h"

namespace meeting_recorder_impl {

class MeetingRecorderImpl;

// Pauses a recording and resumes it; does nothing while stopped.
class PauseResumeAction : public InteractiveAction
{
    Q_OBJECT

public:
    explicit PauseResumeAction(MeetingRecorderImpl *recorder);

    void refresh() override;
    void onTriggered() override;

private:
    MeetingRecorderImpl *m_recorder;
};

} // namespace meeting_recorder_impl
