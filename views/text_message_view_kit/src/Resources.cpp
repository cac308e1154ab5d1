/*
 * Loads the kit's SVG icons once and looks them up by the number of an enumeration value. Each
 * group has a table here and an icon array in Resources that run in parallel: row i of the table
 * describes icon i. The constructor registers the compiled resources, loads the arrays and then
 * recolours the priority icons, while the accessors search their table through iconOf(). Priority
 * colours come from the same rows as the priority icons, so the two agree for each listed value.
 */
#include "Resources.h"

#include "IssueStatus.h"
#include "IssueType.h"
#include "TextMarkupType.h"
#include "TextMessagePriority.h"
#include "TextMessageType.h"

#include <QDebug>

#include <array>

// Stays outside the namespace because Q_INIT_RESOURCE declares a function that must be found in
// the global one.
void text_message_view_kit_initResources()
{
    Q_INIT_RESOURCE(text_message_view_kit);
}

namespace text_message_view_kit {

namespace {

// Set during static initialisation, so Resources::global() must not be called first from a static
// initialiser of another source file, where this may not be constructed yet.
const QString Root = QStringLiteral(":/text_message_view_kit/");

// One table per group: the value's number and its file; the first row is the fallback.
struct IconFile
{
    int value;
    const char *file;
};

// The row count must match the size of m_issueTypeIcons in Resources.h, and likewise for the other
// tables: a new row needs a larger array there. Rows may be reordered freely except for the first,
// the fallback.
constexpr std::array<IconFile, 7> IssueTypeFiles{{
    {IssueType::Task, "issue-type-icon/task.svg"},
    {IssueType::Subtask, "issue-type-icon/subtask.svg"},
    {IssueType::Bug, "issue-type-icon/bug.svg"},
    {IssueType::Epic, "issue-type-icon/epic.svg"},
    {IssueType::Story, "issue-type-icon/story.svg"},
    {IssueType::FeatureRequest, "issue-type-icon/feature-request.svg"},
    {IssueType::MergeRequest, "issue-type-icon/merge-request.svg"},
}};

constexpr std::array<IconFile, 6> IssueStatusFiles{{
    {IssueStatus::Backlog, "issue-status-icon/backlog.svg"},
    {IssueStatus::ToDo, "issue-status-icon/todo.svg"},
    {IssueStatus::InProgress, "issue-status-icon/in-progress.svg"},
    {IssueStatus::ToVerify, "issue-status-icon/to-verify.svg"},
    {IssueStatus::Done, "issue-status-icon/done.svg"},
    {IssueStatus::Declined, "issue-status-icon/declined.svg"},
}};

// Uses the member names of IconFile for the number and the file, so that loadIcons() and iconOf()
// accept both kinds of table.
struct PriorityFile
{
    int value;
    const char *file;
    QRgb color;
};

// Normal comes first: it is the fallback of the group.
constexpr std::array<PriorityFile, 6> PriorityFiles{{
    {TextMessagePriority::Normal, "text-message-priority-icon/normal.svg", 0x34A853},
    {TextMessagePriority::Blocker, "text-message-priority-icon/blocker.svg", 0xE80000},
    {TextMessagePriority::Critical, "text-message-priority-icon/critical.svg", 0xFF6600},
    {TextMessagePriority::High, "text-message-priority-icon/high.svg", 0xFBBC05},
    {TextMessagePriority::Low, "text-message-priority-icon/low.svg", 0x4285F4},
    {TextMessagePriority::Trivial, "text-message-priority-icon/trivial.svg", 0x7866F6},
}};

constexpr std::array<IconFile, 3> TextMessageTypeFiles{{
    {TextMessageType::Regular, "text-message-type-icon/regular.svg"},
    {TextMessageType::Issue, "text-message-type-icon/issue.svg"},
    {TextMessageType::Meeting, "text-message-type-icon/meeting.svg"},
}};

constexpr std::array<IconFile, 5> TextMarkupTypeFiles{{
    {TextMarkupType::TextPlain, "text-markup-type-icon/text-plain.svg"},
    {TextMarkupType::TextHtml, "text-markup-type-icon/text-html.svg"},
    {TextMarkupType::TextMarkdown, "text-markup-type-icon/text-markdown.svg"},
    {TextMarkupType::TextCode, "text-markup-type-icon/text-code.svg"},
    {TextMarkupType::TextLatex, "text-markup-type-icon/text-latex.svg"},
}};

// Writes one icon per table row without a bounds check: icons must point to at least table.size()
// elements.
template<typename Table>
void loadIcons(const Table &table, SvgIcon *icons)
{
    for (size_t i = 0; i < table.size(); ++i)
        icons[i].load(Root + QLatin1String(table[i].file));
}

// The icon of the value in the group, else the group's first icon after one log line.
template<typename Table>
const SvgIcon &iconOf(const Table &table, const SvgIcon *icons, int value, const char *what)
{
    // The row index carries over to the icon array: IssueType::Bug matches the third row and
    // yields icons[2].
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].value == value)
            return icons[i];
    }
    // The number is the name of a value outside the table (asking for the name would log again).
    qCritical().noquote() << "Unexpected" << QLatin1String(what) + QLatin1Char(':') << value;
    // Needs a table with at least one row. Nothing is remembered about the miss, so each further
    // lookup of such a value logs again.
    return icons[0];
}

} // namespace

const Resources &Resources::global()
{
    // Built on the first call and kept until the program ends, so the references the accessors
    // return may be held for that long.
    static const Resources resources;
    return resources;
}

Resources::Resources()
{
    // Has to come before the loading, since the ":/" paths can be opened only once the resources
    // are registered.
    text_message_view_kit_initResources();
    loadIcons(IssueTypeFiles, m_issueTypeIcons);
    loadIcons(IssueStatusFiles, m_issueStatusIcons);
    loadIcons(PriorityFiles, m_textMessagePriorityIcons);
    loadIcons(TextMessageTypeFiles, m_textMessageTypeIcons);
    loadIcons(TextMarkupTypeFiles, m_textMarkupTypeIcons);
    m_meetingDateTimeDurationIcon.load(Root + QStringLiteral("meeting-date-time-duration-icon.svg"));
    m_assignIcon.load(Root + QStringLiteral("assign-icon.svg"));
    // Works on the loaded documents, so it must follow loadIcons(). For High, 0xFBBC05 turns each
    // "#000000" of high.svg into "#fbbc05".
    for (size_t i = 0; i < PriorityFiles.size(); ++i)
        colorize(&m_textMessagePriorityIcons[i], QColor(PriorityFiles[i].color));
}

const SvgIcon &Resources::issueTypeIcon(const IssueType &issueType) const
{
    return iconOf(IssueTypeFiles, m_issueTypeIcons, issueType.value(), "issueType");
}

const SvgIcon &Resources::issueStatusIcon(const IssueStatus &issueStatus) const
{
    return iconOf(IssueStatusFiles, m_issueStatusIcons, issueStatus.value(), "issueStatus");
}

const SvgIcon &Resources::textMessagePriorityIcon(const TextMessagePriority &textMessagePriority) const
{
    return iconOf(PriorityFiles, m_textMessagePriorityIcons, textMessagePriority.value(), "textMessagePriority");
}

const SvgIcon &Resources::textMessageTypeIcon(const TextMessageType &textMessageType) const
{
    return iconOf(TextMessageTypeFiles, m_textMessageTypeIcons, textMessageType.value(), "textMessageType");
}

const SvgIcon &Resources::textMarkupTypeIcon(const TextMarkupType &textMarkupType) const
{
    return iconOf(TextMarkupTypeFiles, m_textMarkupTypeIcons, textMarkupType.value(), "textMarkupType");
}

const QColor &Resources::textMessagePriorityColor(const TextMessagePriority &textMessagePriority)
{
    // The colours are built once and kept, because the function returns a reference; being static,
    // it needs no Resources object and loads no icons.
    static const std::array<QColor, PriorityFiles.size()> colors = [] {
        std::array<QColor, PriorityFiles.size()> result;
        for (size_t i = 0; i < PriorityFiles.size(); ++i)
            result[i] = QColor(PriorityFiles[i].color);
        return result;
    }();
    // Here an unknown value does not fall back to the first row as in iconOf(): its icon is that
    // of Normal, but its colour is grey.
    static const QColor grey(0x808080);
    for (size_t i = 0; i < PriorityFiles.size(); ++i) {
        if (PriorityFiles[i].value == textMessagePriority.value())
            return colors[i];
    }
    qCritical() << "Unhandled case: textMessagePriority=" << int(textMessagePriority.value());
    return grey;
}

void Resources::colorize(SvgIcon *icon, const QColor &color)
{
    QByteArray data = icon->data();
    // A plain text replacement: black written as "#000" or "black" stays as it is. Once replaced
    // by another colour the marker is gone, so a second call cannot recolour the icon.
    data.replace("#000000", color.name(QColor::HexRgb).toLatin1());
    *icon = SvgIcon::fromData(data);
}

} // namespace text_message_view_kit
