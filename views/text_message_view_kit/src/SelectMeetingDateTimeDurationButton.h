#pragma once

#include "DateTimeDuration.h"
#include "widgets/button/MButton.h"

class ViewContext;

namespace text_message_view_kit {

// The composer's meeting time: holds the start and duration of the meeting being written,
// names them in its tool tip and opens the meeting time dialog (one per profile) to
// change them. The composer reads the value; no signal.
class SelectMeetingDateTimeDurationButton : public MButton
{
    Q_OBJECT

public:
    SelectMeetingDateTimeDurationButton(ViewContext *viewContext, QWidget *parent);

    const DateTimeDuration &meetingDateTimeDuration() const { return m_meetingDateTimeDuration; }
    void setMeetingDateTimeDuration(const DateTimeDuration &dateTimeDuration);

public slots:
    void onClicked();

private:
    ViewContext *m_viewContext;
    DateTimeDuration m_meetingDateTimeDuration;
};

} // namespace text_message_view_kit
