/*
 * Edits a meeting's start and duration, either as a plain value or as part of a stored message,
 * depending on the constructor. In message mode the current value is read from the engine's model
 * each time it is needed, so a change from elsewhere affects the buttons but leaves the inputs
 * alone. Each input change re-evaluates the buttons. Apply schedules the dialog's deletion and
 * then emits accepted or sends a request.
 */
#include "MeetingDateTimeDurationDialog.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "Network.h"
#include "TextMessageEngine.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "text_message/update/SetMeetingDateTimeDurationRequest.h"
#include "widgets/button/MButton.h"
#include "widgets/date_time/DateTimeDurationWidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using meeting_date_time_duration_dialog_impl::Msg;

MeetingDateTimeDurationDialog::MeetingDateTimeDurationDialog(const DateTimeDuration &dateTimeDuration,
                                                             QWidget *parent)
    : QWidget(parent)
    , m_dateTimeDuration(dateTimeDuration)
{
    // The controls have to exist before the steps below lay them out, connect and fill them.
    createControls();
    relayout();
    connectControls();
    reset();
    // Called directly, so the button states do not depend on the inputs reporting a change during
    // reset.
    adjustControls();
}

MeetingDateTimeDurationDialog::MeetingDateTimeDurationDialog(ViewContext *viewContext, qint64 textMessageId,
                                                             QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_textMessageId(textMessageId)
{
    createControls();
    relayout();
    connectControls();
    reset();
    adjustControls();
}

MeetingDateTimeDurationDialog::~MeetingDateTimeDurationDialog() = default;

DateTimeDuration MeetingDateTimeDurationDialog::currentDateTimeDuration() const
{
    if (!isMessageMode())
        return m_dateTimeDuration;
    const TextMessage message =
        m_viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(m_textMessageId);
    // Null stands for both a deleted message and one that is no longer a meeting; adjustControls
    // and refreshFromModel rely on this.
    if (message.isNull() || message.textMessageType() != TextMessageType::Meeting)
        return DateTimeDuration();
    return message.properties().dateTimeDuration();
}

DateTimeDuration MeetingDateTimeDurationDialog::newDateTimeDuration() const
{
    const QTime duration = m_input->duration();
    // Both parts become milliseconds: a duration of 1:15 gives 4,500,000, and a null time counts
    // as 0.
    return DateTimeDuration(m_input->dateAndTime().toMSecsSinceEpoch(),
                            duration.isNull() ? 0 : duration.msecsSinceStartOfDay());
}

void MeetingDateTimeDurationDialog::createControls()
{
    setWindowTitle(Msg::meeting_time_and_duration());
    m_input = new DateTimeDurationWidget(this);
    m_input->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_applyButton = new MButton(Msg::apply(), this);
    m_nowButton = new MButton(Msg::now(), this);
    m_revertButton = new MButton(Msg::revert(), this);
}

void MeetingDateTimeDurationDialog::relayout()
{
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    layout->setSpacing(dpi.dipToLogicalY(8));
    layout->addStretch();
    layout->addWidget(m_input);
    layout->addStretch();
    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(dpi.dipToLogicalX(12));
    buttons->addWidget(m_applyButton);
    buttons->addWidget(m_nowButton);
    buttons->addWidget(m_revertButton);
    layout->addLayout(buttons);
}

void MeetingDateTimeDurationDialog::connectControls()
{
    // In value mode there is no view context to reach the engine through, and no message to
    // follow.
    if (isMessageMode()) {
        connect(m_viewContext->model()->engine(), &Engine::engineEvent, this,
                &MeetingDateTimeDurationDialog::onEngineEvent);
    }
    connect(m_input, &DateTimeDurationWidget::changed, this, &MeetingDateTimeDurationDialog::adjustControls);
    connect(m_revertButton, &MButton::clicked, this, &MeetingDateTimeDurationDialog::reset);
    connect(m_applyButton, &MButton::clicked, this, &MeetingDateTimeDurationDialog::onApplyButtonClicked);
    connect(m_nowButton, &MButton::clicked, this, &MeetingDateTimeDurationDialog::onNowButtonClicked);
}

// Loads the value held now, which in message mode may be newer than the one the dialog opened
// with.
void MeetingDateTimeDurationDialog::reset()
{
    const DateTimeDuration current = currentDateTimeDuration();
    m_input->setDateAndTime(current.dateTime());
    m_input->setDuration(current.duration());
}

void MeetingDateTimeDurationDialog::adjustControls()
{
    const DateTimeDuration current = currentDateTimeDuration();
    // Compares the inputs with the current value, so Revert also becomes available when the
    // message changes elsewhere.
    m_revertButton->setEnabled(current != newDateTimeDuration());
    // A message without a meeting value would otherwise get a meeting at the epoch.
    m_applyButton->setEnabled(!isMessageMode() || !current.isNull());
    m_nowButton->setEnabled(true);
}

void MeetingDateTimeDurationDialog::onNowButtonClicked()
{
    QDateTime now = QDateTime::currentDateTime();
    // Drops seconds and milliseconds, so 14:37:52.310 becomes 14:37:00.000. The duration input is
    // left as it is.
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    m_input->setDateAndTime(now);
}

void MeetingDateTimeDurationDialog::onApplyButtonClicked()
{
    // Only schedules the deletion for when control is back in the event loop, so the inputs can
    // still be read below and by slots connected directly to accepted.
    deleteLater();
    if (!isMessageMode()) {
        emit accepted();
        return;
    }
    const DateTimeDuration current = currentDateTimeDuration();
    const DateTimeDuration changed = newDateTimeDuration();
    // The message is looked up again here, since it may have changed after the button was last
    // enabled. The dialog closes in this case too, without a request.
    if (current.isNull() || changed == current)
        return;
    m_viewContext->network()->sendUserTriggeredRequest(
        client_server_protocol::SetMeetingDateTimeDurationRequest(client_server_protocol::Request::nextRequestId(),
                                                                  m_textMessageId, changed),
        this);
}

// Reacts only to updates and deletions that concern the dialog's own message; events about others
// must not close it.
void MeetingDateTimeDurationDialog::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::TextMessagesUpdated) {
        const auto &updated = static_cast<const TextMessagesUpdatedEngineEvent &>(event);
        if (updated.textMessages().textMessageIds().contains(m_textMessageId))
            refreshFromModel();
    } else if (event.type() == EngineEventType::TextMessageDeleted) {
        const auto &deleted = static_cast<const TextMessageDeletedEngineEvent &>(event);
        if (deleted.deletedTextMessage().textMessageId() == m_textMessageId)
            refreshFromModel();
    }
}

// Closes the dialog once the message has no meeting value, including when it had none from the
// start. Otherwise only the buttons are refreshed, which keeps what the user has typed.
void MeetingDateTimeDurationDialog::refreshFromModel()
{
    if (currentDateTimeDuration().isNull())
        deleteLater();
    else
        adjustControls();
}
