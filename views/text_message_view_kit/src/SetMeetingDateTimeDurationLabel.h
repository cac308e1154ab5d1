#pragma once

#include "widgets/label/MLabel.h"

class EngineEvent;
class UpdateTextMessagePermissionWatcher;
class ViewContext;

namespace text_message_view_kit {

// When a meeting takes place and how long it lasts; a click opens the meeting time
// editor (one per profile and meeting) for a user who may edit the message. Hidden for
// a message that is not a stored meeting.
class SetMeetingDateTimeDurationLabel : public MLabel
{
    Q_OBJECT

public:
    SetMeetingDateTimeDurationLabel(qint64 textMessageId, ViewContext *viewContext, QWidget *parent);

public slots:
    void refreshFromModel();
    void onEngineEvent(const EngineEvent &event);
    void onClicked();

private:
    qint64 m_textMessageId;
    ViewContext *m_viewContext;
    UpdateTextMessagePermissionWatcher *m_permissionWatcher;
};

} // namespace text_message_view_kit
