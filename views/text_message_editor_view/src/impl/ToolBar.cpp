/*
 * Shows the choices that go with a message and arranges their buttons in one or two rows. The
 * values live in the buttons: the getters read them there, and the load methods write them there
 * from a draft state or a message. Every load and every change of message type ends in
 * adjustControls, which shows the fields that suit the type and then has fitLayouts choose the
 * arrangement for the current width. A resize goes straight to fitLayouts.
 */
#include "impl/ToolBar.h"

#include "Engine.h"
#include "Model.h"
#include "SelectIssueAssigneesButton.h"
#include "SelectIssueStatusButton.h"
#include "SelectIssueTypeButton.h"
#include "SelectMeetingDateTimeDurationButton.h"
#include "SelectTextMarkupTypeButton.h"
#include "SelectTextMessagePriorityButton.h"
#include "SelectTextMessageTypeButton.h"
#include "SelectTextMessageTypeContextMenu.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "TextMessageUtil.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "image/PainterUtil.h"
#include "impl/AttachFilesButton.h"
#include "impl/RecordVoiceMessageButton.h"
#include "impl/SelectEmoticonButton.h"
#include "impl/ShowSnippingToolButton.h"
#include "impl/TextMessageEditorState.h"
#include "impl/TextMessageEditorViewImpl.h"
#include "palette/MPalette.h"
#include "widgets/layout/HSpacerItem.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace text_message_view_kit;

namespace text_message_editor_view_impl {

namespace {

// Converted through DpiInfo each time the rows are rebuilt, not once at construction.
constexpr int spacingInDip = 6;

// The leading stretch pushes the widgets to the right edge. The row's own spacing is 0, so the
// gaps come from the spacer items alone: three widgets get two spacers, or three with
// isSpacerAfterLast.
void addRow(QHBoxLayout *row, const QList<QWidget *> &widgets, bool isSpacerAfterLast, int spacing)
{
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        row->addWidget(widgets.at(i));
        if (isSpacerAfterLast || i + 1 < widgets.size())
            row->addItem(new HSpacerItem(spacing, row));
    }
}

} // namespace

ToolBar::ToolBar(TextMessageEditorViewImpl *composer, QWidget *parent)
    : QWidget(parent)
    , m_composer(composer)
    , m_attachFilesButton(new AttachFilesButton(composer, this))
    , m_recordVoiceMessageButton(new RecordVoiceMessageButton(composer, this))
    , m_selectEmoticonButton(new SelectEmoticonButton(composer, this))
    , m_showSnippingToolButton(new ShowSnippingToolButton(composer, this))
    , m_typeButton(new SelectTextMessageTypeButton(
          composer->viewContext(), composer->roomId(),
          TextMessage::isParentTextMessageIdDefined(composer->parentTextMessageId()), this))
    , m_meetingButton(new SelectMeetingDateTimeDurationButton(composer->viewContext(), this))
    , m_markupButton(new SelectTextMarkupTypeButton(composer->viewContext(), this))
    , m_priorityButton(new SelectTextMessagePriorityButton(composer->viewContext(), this))
    , m_issueTypeButton(new SelectIssueTypeButton(composer->viewContext(), this))
    , m_issueStatusButton(new SelectIssueStatusButton(composer->viewContext(), this))
    , m_assigneesButton(new SelectIssueAssigneesButton(composer->roomId(), composer->viewContext(), this))
{
    // Runs before the connections below, so filling in the starting values neither calls
    // adjustControls through the type button nor emits contentTypeChanged.
    reset();
    connect(m_typeButton, &SelectTextMessageTypeButton::textMessageTypeChanged, this, &ToolBar::adjustControls);
    connect(m_markupButton, &SelectTextMarkupTypeButton::textMarkupTypeChanged, this, &ToolBar::contentTypeChanged);
}

TextMessageType ToolBar::textMessageType() const
{
    return m_typeButton->textMessageType();
}

TextMarkupType ToolBar::textMarkupType() const
{
    return m_markupButton->textMarkupType();
}

TextMessagePriority ToolBar::textMessagePriority() const
{
    return m_priorityButton->textMessagePriority();
}

// Asks the button whatever the message type is, as the issue getters do; a caller that needs the
// value only for a meeting or an issue has to check textMessageType() itself.
DateTimeDuration ToolBar::meetingDateTimeDuration() const
{
    return m_meetingButton->meetingDateTimeDuration();
}

IssueType ToolBar::issueType() const
{
    return m_issueTypeButton->issueType();
}

IssueStatus ToolBar::issueStatus() const
{
    return m_issueStatusButton->issueStatus();
}

FlatSet<long long> ToolBar::assignedUserIds() const
{
    return m_assigneesButton->assignedUserIds();
}

// Issue fields and the meeting time are taken over only when the state is of that type; otherwise
// their buttons keep the values they had and adjustControls hides them.
void ToolBar::loadFromTextMessageEditorState(const TextMessageEditorState &state)
{
    m_typeButton->setTextMessageType(state.textMessageType());
    m_markupButton->setTextMarkupType(state.textMarkupType());
    m_priorityButton->setTextMessagePriority(state.textMessagePriority());
    if (state.textMessageType() == TextMessageType::Issue) {
        m_issueTypeButton->setIssueType(state.issueType());
        m_issueStatusButton->setIssueStatus(state.issueStatus());
        m_assigneesButton->setAssignedUserIds(state.assignedUserIds());
    }
    if (state.textMessageType() == TextMessageType::Meeting) {
        // Marks the selector as shown before adjustControls runs, which would otherwise see it
        // appear and replace the draft's time with a guessed one. The time is set after the type,
        // so it also wins over a guess made while the type was being set.
        m_meetingButton->setVisible(true);
        m_meetingButton->setMeetingDateTimeDuration(state.meetingDateTimeDuration());
    }
    adjustControls();
}

// Unlike loading a draft state, this sets every button whatever the type, so nothing from the
// message loaded before remains. The visibility of the meeting selector has to be settled before
// the closing adjustControls.
void ToolBar::loadStateFromTextMessage(const TextMessage &textMessage)
{
    const TextMessageProperties &properties = textMessage.properties();
    m_typeButton->setTextMessageType(textMessage.textMessageType());
    m_markupButton->setTextMarkupType(textMessage.textMarkupType());
    m_priorityButton->setTextMessagePriority(properties.priority());
    m_meetingButton->setMeetingDateTimeDuration(properties.dateTimeDuration());
    m_issueTypeButton->setIssueType(properties.issueType());
    m_issueStatusButton->setIssueStatus(properties.issueStatus());
    m_assigneesButton->setAssignedUserIds(properties.issueAssignees());
    // The message's own meeting stays: the selector counts as shown already.
    if (textMessage.textMessageType() == TextMessageType::Meeting)
        m_meetingButton->setVisible(true);
    adjustControls();
}

void ToolBar::reset()
{
    // A default-constructed message supplies the starting values, so they pass through the same
    // steps as those of a real message.
    loadStateFromTextMessage(TextMessage());
}

void ToolBar::loadFromTextMessage(long long textMessageId)
{
    loadStateFromTextMessage(
        m_composer->viewContext()->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(
            textMessageId));
}

void ToolBar::adjustControls()
{
    const TextMessageType type = textMessageType();
    const bool isIssue = type == TextMessageType::Issue;
    m_issueTypeButton->setVisible(isIssue);
    m_issueStatusButton->setVisible(isIssue);
    m_assigneesButton->setVisible(isIssue);
    // isHidden() tells whether the button itself was hidden, while isVisible() would also be false
    // whenever the tool bar or its window is not on screen, and a time already chosen would then
    // be guessed again.
    const bool wasMeetingShown = !m_meetingButton->isHidden();
    const bool isMeeting = type == TextMessageType::Meeting;
    m_meetingButton->setVisible(isMeeting);
    // Only the step from hidden to shown brings a guess. Changing from Meeting to Issue and back
    // guesses anew, while a further call with Meeting still chosen keeps the user's time.
    if (isMeeting && !wasMeetingShown) {
        m_meetingButton->setMeetingDateTimeDuration(
            TextMessageUtil(m_composer->viewContext()->model()->engine())
                .guessNextMeetingDateTimeDurationByRoomId(m_composer->roomId()));
    }
    // Comes last because layouts leave hidden widgets out of their size hint, so the width can be
    // judged only once the visibility is settled.
    fitLayouts();
}

// Lists buttons whether shown or hidden; adjustControls decides what is seen. Without the issue
// fields the row is the upper one of two, and relayout2 puts those fields in the lower one.
QList<QWidget *> ToolBar::firstRowWidgets(bool withIssueFields) const
{
    QList<QWidget *> widgets = {m_typeButton, m_priorityButton, m_markupButton, m_meetingButton};
    if (withIssueFields)
        widgets << m_issueTypeButton << m_issueStatusButton << m_assigneesButton;
    widgets << m_attachFilesButton << m_recordVoiceMessageButton << m_showSnippingToolButton
            << m_selectEmoticonButton;
    return widgets;
}

void ToolBar::relayout1()
{
    // A widget holds one layout at a time, so the old one must go before the new one is installed.
    // The buttons are children of the tool bar and survive this; on the first call layout() is
    // null and the delete does nothing.
    delete layout();
    auto *row = new QHBoxLayout(this);
    addRow(row, firstRowWidgets(true), true, DpiInfo(this).dipToLogicalX(spacingInDip));
    m_isTwoRowLayout = false;
}

void ToolBar::relayout2()
{
    // Only issues have fields for a second row, so other types stay in one row even when it is too
    // wide.
    if (textMessageType() != TextMessageType::Issue) {
        relayout1();
        return;
    }
    delete layout();
    const int spacing = DpiInfo(this).dipToLogicalX(spacingInDip);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *first = new QHBoxLayout();
    auto *second = new QHBoxLayout();
    column->addLayout(first);
    column->addLayout(second);
    addRow(first, firstRowWidgets(false), false, spacing);
    addRow(second, {m_issueTypeButton, m_issueStatusButton, m_assigneesButton}, false, spacing);
    m_isTwoRowLayout = true;
}

void ToolBar::fitLayouts()
{
    // Replacing the layout can resize the tool bar, and resizeEvent would then call this again in
    // the middle of the work; the flag stops that.
    if (m_isFitting)
        return;
    m_isFitting = true;
    // One row is tried first every time, so a tool bar that grows wide enough goes back from two
    // rows to one. For an issue whose single row needs 620 in a width of 500, the second row is
    // used; at 620 or more one row stays.
    relayout1();
    if (layout()->sizeHint().width() > width())
        relayout2();
    m_isFitting = false;
}

void ToolBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const MPalette *palette = MPalette::instance(this);
    // The background covers the whole widget, so the separator lines at top and bottom have to be
    // drawn after it.
    painter.fillRect(rect(), palette->bg(2));
    PainterUtil::drawOnePhysicalPixelEdges(palette->separator(), Qt::TopEdge | Qt::BottomEdge, &painter);
}

void ToolBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitLayouts();
}

} // namespace text_message_editor_view_impl
