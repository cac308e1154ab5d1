/*
 * Shows one property of a stored message as an icon with a tooltip and opens that property's menu
 * on click. A static table holds what differs between the properties, so the button's methods
 * contain no case distinctions by kind. Both refresh() and onClicked() look up their row through
 * m_kind. The message is fetched again at each refresh, and permission is checked at each click.
 */
#include "TextMessagePropertyButton.h"

#include "Engine.h"
#include "Model.h"
#include "Resources.h"
#include "SetIssueStatusContextMenu.h"
#include "SetIssueTypeContextMenu.h"
#include "SetTextMessagePriorityContextMenu.h"
#include "ViewContext.h"
#include "impl/Msg.h"
#include "impl/StoredTextMessage.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"
#include "widgets/button/MButtonStyle.h"

#include <iterator>

namespace text_message_view_kit {

namespace {

using text_message_view_kit_impl::Msg;

// What a property button shows and opens.
struct PropertyRow
{
    TextMessagePropertyKind kind;
    // When set, refresh() leaves the button bare for messages that are not issues.
    bool issuesOnly;
    // A function and not a string, so the label is fetched each time the tooltip is built.
    QString (*label)();
    const SvgIcon &(*icon)(const TextMessageProperties &properties);
    QString (*valueName)(const TextMessageProperties &properties);
    void (*popupMenu)(qint64 textMessageId, ViewContext *viewContext);
};

// Rows are indexed by the enum value, so their order must match the enum's. The icon lambdas spell
// out their return type because a deduced one would be a value, which does not convert to the
// reference-returning pointer in PropertyRow.
const PropertyRow PropertyRows[] = {
    {TextMessagePropertyKind::IssueStatus, true, &Msg::issue_status,
     [](const TextMessageProperties &p) -> const SvgIcon & { return Resources::global().issueStatusIcon(p.issueStatus()); },
     [](const TextMessageProperties &p) { return p.issueStatus().displayName(); }, &SetIssueStatusContextMenu::popup},
    {TextMessagePropertyKind::IssueType, true, &Msg::issue_type,
     [](const TextMessageProperties &p) -> const SvgIcon & { return Resources::global().issueTypeIcon(p.issueType()); },
     [](const TextMessageProperties &p) { return p.issueType().displayName(); },
     [](qint64 textMessageId, ViewContext *viewContext) {
         viewContext->popup(new SetIssueTypeContextMenu(textMessageId, viewContext));
     }},
    {TextMessagePropertyKind::Priority, false, &Msg::priority,
     [](const TextMessageProperties &p) -> const SvgIcon & {
         return Resources::global().textMessagePriorityIcon(p.priority());
     },
     [](const TextMessageProperties &p) { return p.priority().displayName(); },
     [](qint64 textMessageId, ViewContext *viewContext) {
         viewContext->popup(new SetTextMessagePriorityContextMenu(textMessageId, viewContext));
     }},
};

// Stops the build when the number of rows no longer fits: three rows match Priority at value 2.
// This holds only while Priority is the last kind, so a kind added after it needs this line
// changed too.
static_assert(std::size(PropertyRows) == static_cast<size_t>(TextMessagePropertyKind::Priority) + 1);

const PropertyRow &propertyRow(TextMessagePropertyKind kind)
{
    const PropertyRow &row = PropertyRows[static_cast<int>(kind)];
    // Catches rows in the wrong order, which the size check can't see, though only in builds with
    // assertions enabled.
    Q_ASSERT(row.kind == kind);
    return row;
}

} // namespace

TextMessagePropertyButton::TextMessagePropertyButton(TextMessagePropertyKind kind, qint64 textMessageId,
                                                     ViewContext *viewContext, QWidget *parent)
    : MButton(parent)
    , m_kind(kind)
    , m_textMessageId(textMessageId)
    , m_viewContext(viewContext)
{
    setStyle(MButtonStyleLight::global());
    connect(this, &QPushButton::clicked, this, &TextMessagePropertyButton::onClicked);
    connect(text_message_view_kit_impl::watchStoredTextMessage(this, m_textMessageId, m_viewContext),
            &TextMessageWatcher::textMessageUpdated, this, &TextMessagePropertyButton::refresh);
    // Fills in the icon and tooltip for the first time, without waiting for an update of the
    // message.
    refresh();
}

void TextMessagePropertyButton::refresh()
{
    // Icon and tooltip are cleared before the checks, so each early return leaves an empty button
    // instead of the values of an earlier state.
    setIcon(SvgIcon());
    setToolTip(QString());
    const TextMessage textMessage = text_message_view_kit_impl::findStoredTextMessage(m_textMessageId, m_viewContext);
    if (textMessage.isNull())
        return;
    const PropertyRow &row = propertyRow(m_kind);
    if (row.issuesOnly && textMessage.textMessageType() != TextMessageType::Issue)
        return;
    setIcon(row.icon(textMessage.properties()));
    // Gives text of the form "label: value", which names the property that the icon alone only
    // hints at.
    setToolTip(row.label() + QStringLiteral(": ") + row.valueName(textMessage.properties()));
}

void TextMessagePropertyButton::onClicked()
{
    Model *model = m_viewContext->model();
    // A watcher on the stack is used for a single check of the current permission and is gone when
    // the method ends. Without permission the click does nothing, and the button's look does not
    // change.
    const SetIssuePropertyPermissionWatcher permission(m_textMessageId, model->myUserId(), model->engine(), nullptr);
    if (permission.permission().isGranted())
        propertyRow(m_kind).popupMenu(m_textMessageId, m_viewContext);
}

} // namespace text_message_view_kit
