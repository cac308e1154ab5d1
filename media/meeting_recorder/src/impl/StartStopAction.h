#pragma once

#include "InteractiveAction.h"

namespace meeting_recorder_impl {

class MeetingRecorderImpl;

// Starts a recording while stopped, finishes it otherwise; shown while the user may
// record the room's meetings. Losing that permission finishes a running recording.
class StartStopAction : public InteractiveAction
{
    Q_OBJECT

public:
    explicit StartStopAction(MeetingRecorderImpl *recorder);

    void refresh() override;
    void onTriggered() override;

private:
    MeetingRecorderImpl *m_recorder;
};

} // namespace meeting_recorder_impl
