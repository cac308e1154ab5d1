/*
 * Keeps the date, time and duration chosen for a meeting and shows them in the tool tip. A click
 * opens a dialog that starts from the stored value; only its accepted signal writes a new one
 * back, so closing it otherwise changes nothing.
 */
#include "SelectMeetingDateTimeDurationButton.h"

#include "MeetingDateTimeDurationDialog.h"
#include "Resources.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "impl/Msg.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QPointer>

namespace text_message_view_kit {

using text_message_view_kit_impl::Msg;

SelectMeetingDateTimeDurationButton::SelectMeetingDateTimeDurationButton(ViewContext *viewContext, QWidget *parent)
    : MButton(Resources::global().m_meetingDateTimeDurationIcon, parent)
    , m_viewContext(viewContext)
{
    setToolTip(Msg::meeting_date_time_duration());
    setStyle(MButtonStyleRound::global());
    connect(this, &QPushButton::clicked, this, &SelectMeetingDateTimeDurationButton::onClicked);
}

void SelectMeetingDateTimeDurationButton::setMeetingDateTimeDuration(const DateTimeDuration &dateTimeDuration)
{
    m_meetingDateTimeDuration = dateTimeDuration;
    // Takes the place of the general tool tip set in the constructor.
    setToolTip(m_meetingDateTimeDuration.toFormattedString());
}

void SelectMeetingDateTimeDurationButton::onClicked()
{
    // The key holds no room id, so all such buttons of one profile share a single dialog key.
    const ToolWidgetKey key(QStringLiteral("MeetingDateTimeDurationDialog"), m_viewContext->profile()->profileName());
    // The dialog's factory may outlive this button; the pointer then turns null and the dialog is
    // made without a connection.
    const QPointer<SelectMeetingDateTimeDurationButton> self(this);
    const DateTimeDuration current = m_meetingDateTimeDuration;
    ToolWidget::popup(
        [self, current]() -> QWidget * {
            auto *dialog = new MeetingDateTimeDurationDialog(current, nullptr);
            if (self) {
                // With the button as context object, Qt drops the connection when the button is
                // destroyed, so the inner lambda can use self without checking it.
                connect(dialog, &MeetingDateTimeDurationDialog::accepted, self.data(),
                        [self, dialog] { self->setMeetingDateTimeDuration(dialog->newDateTimeDuration()); });
            }
            return dialog;
        },
        m_viewContext->hostForToolWidget(), key, ToolWidgetOptions());
}

} // namespace text_message_view_kit
