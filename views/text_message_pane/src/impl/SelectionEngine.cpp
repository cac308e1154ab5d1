/*
 * Keeps one selection entry per item of the stack view and turns the selected entries into text.
 * An entry's place in the list and the item index it carries must both match the view, so the
 * view's insert, remove and reset signals are mirrored here. The setSelection overloads start from
 * a cleared list, write the affected entries and then emit selectionChanged; following the view's
 * items emits nothing. Engine updates drop the selection of the messages they touch.
 */
#include "impl/SelectionEngine.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "TextMessageTextExtractor.h"
#include "User.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "impl/TextMessagePaneImpl.h"
#include "impl/text_message_stack_view/TextMessageStackView.h"
#include "impl/text_message_stack_view/TextMessageWidgetStackViewItem.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace text_message_pane_impl {

SelectionEngine::SelectionEngine(TextMessagePaneImpl *pane, QObject *parent)
    : QObject(parent)
    , m_pane(pane)
{
    TextMessageStackView *view = m_pane->stackView();
    connect(m_pane->viewContext()->model()->engine(), &Engine::engineEvent, this, &SelectionEngine::onEngineEvent);
    connect(view, &TextMessageStackView::itemsInserted, this, &SelectionEngine::onItemInserted);
    connect(view, &TextMessageStackView::itemRemoved, this, &SelectionEngine::onItemRemoved);
    connect(view, &TextMessageStackView::itemsResetted, this, &SelectionEngine::resetSelections);
    // Covers items the view already holds; later ones arrive through the signals connected above.
    resetSelections();
}

bool SelectionEngine::hasSelection() const
{
    return std::any_of(m_selections.cbegin(), m_selections.cend(),
                       [](const ItemSelection &selection) { return selection.hasSelection(); });
}

ItemSelection SelectionEngine::getMessageSelection(qint64 textMessageId) const
{
    // The index comes from the view but is used on this list, so it is checked against the list's
    // own size.
    const int index = m_pane->stackView()->indexOfTextMessageItem(textMessageId);
    if (index < 0 || index >= m_selections.size())
        return ItemSelection();
    return m_selections.at(index);
}

bool SelectionEngine::isMessageHasSelection(qint64 textMessageId) const
{
    return getMessageSelection(textMessageId).hasSelection();
}

PileWidgetItem *SelectionEngine::itemAt(int index) const
{
    return m_pane->stackView()->itemAt(index);
}

// Emits nothing itself; callers that change the selection announce it after their last step, so
// listeners don't see a half-built one.
void SelectionEngine::resetSelections()
{
    const int count = m_pane->stackView()->itemCount();
    m_selections.clear();
    m_selections.reserve(count);
    for (int i = 0; i < count; ++i)
        m_selections.append(ItemSelection(i, false));
}

void SelectionEngine::clearSelection()
{
    resetSelections();
    emit selectionChanged();
}

// An index equal to the size appends. Inserting 2 items at index 1 of 5 creates entries 1 and 2,
// and the old entries 1 to 4 become 3 to 6.
void SelectionEngine::onItemInserted(int index, int count)
{
    if (index < 0 || index > m_selections.size() || count <= 0)
        return;
    QList<ItemSelection> inserted;
    inserted.reserve(count);
    for (int i = 0; i < count; ++i)
        inserted.append(ItemSelection(index + i, false));
    m_selections.insert(index, count, ItemSelection());
    std::copy(inserted.cbegin(), inserted.cend(), m_selections.begin() + index);
    for (int i = index + count; i < m_selections.size(); ++i)
        m_selections[i].setItemIndex(m_selections.at(i).itemIndex() + count);
}

void SelectionEngine::onItemRemoved(int index)
{
    if (index < 0 || index >= m_selections.size())
        return;
    m_selections.removeAt(index);
    // The entries behind the gap still carry their old index: after removing 2 of 5, entries 3 and
    // 4 become 2 and 3.
    for (int i = index; i < m_selections.size(); ++i)
        m_selections[i].setItemIndex(m_selections.at(i).itemIndex() - 1);
}

// A selection is held as text positions, which may no longer fit a message once it is updated, so
// it is dropped.
void SelectionEngine::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::TextMessagesUpdated)
        return;
    const auto &updated = static_cast<const TextMessagesUpdatedEngineEvent &>(event);
    bool cleared = false;
    for (const TextMessage &message : updated.textMessages()) {
        if (message.roomId() != m_pane->roomId())
            continue;
        const int index = m_pane->stackView()->indexOfTextMessageItem(message.textMessageId());
        if (index < 0 || index >= m_selections.size() || !m_selections.at(index).hasSelection())
            continue;
        m_selections[index].clear();
        cleared = true;
    }
    // One signal for the whole batch, and none if no selected message was in it.
    if (cleared)
        emit selectionChanged();
}

// Marks items that aren't messages too; selectedText leaves those out.
void SelectionEngine::selectAll()
{
    for (ItemSelection &selection : m_selections)
        selection.setSelectAll();
    emit selectionChanged();
}

// An index outside the list, such as the -1 of a message without an item, just clears the
// selection.
void SelectionEngine::setSelection(int index, int start, int length)
{
    resetSelections();
    if (index >= 0 && index < m_selections.size())
        m_selections[index].setSelection(start, length);
    emit selectionChanged();
}

void SelectionEngine::setSelection(qint64 textMessageId, int start, int length)
{
    setSelection(m_pane->stackView()->indexOfTextMessageItem(textMessageId), start, length);
}

// Spans several items: (1, 4, 3, 6) takes item 1 from position 4 on, item 2 whole and the first 6
// characters of item 3. An end outside the list is skipped, and the loop bounds are clamped so the
// items between are still marked.
void SelectionEngine::setSelection(int firstIndex, int firstTextPosition, int lastIndex, int lastTextPosition)
{
    resetSelections();
    const int count = m_selections.size();
    if (firstIndex >= 0 && firstIndex < count)
        m_selections[firstIndex].setSelection(firstTextPosition, -1);
    for (int i = std::max(firstIndex + 1, 0); i < std::min(lastIndex, count); ++i)
        m_selections[i].setSelectAll();
    if (lastIndex > firstIndex && lastIndex >= 0 && lastIndex < count)
        m_selections[lastIndex].setSelection(0, lastTextPosition);
    emit selectionChanged();
}

QString SelectionEngine::selectedText() const
{
    const QLocale locale = QLocale::system();
    const QString timeFormat =
        locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') + locale.timeFormat(QLocale::LongFormat);
    Engine *engine = m_pane->viewContext()->model()->engine();
    const text_message_view_kit::TextMessageTextExtractor extractor(engine);
    const TextMessageStackView *view = m_pane->stackView();

    // Lines are gathered before any formatting, because the prefix depends on how many there are.
    struct Line
    {
        QString time;
        QString author;
        QString text;
    };
    QList<Line> lines;
    for (const ItemSelection &selection : m_selections) {
        if (!selection.hasSelection() || selection.itemIndex() < 0 || selection.itemIndex() >= view->itemCount())
            continue;
        // Null for other kinds of item, such as date bars, which have no message to extract.
        const auto *item = dynamic_cast<const TextMessageWidgetStackViewItem *>(view->itemAt(selection.itemIndex()));
        if (!item)
            continue;
        const TextMessage message = engine->textMessageEngine()->findTextMessageByTextMessageId(item->textMessageId());
        if (message.isNull())
            continue;
        const QString text = selection.isSelectAll()
            ? extractor.extractOverallText(message, 0, -1)
            : extractor.extractOverallText(message, selection.start(), selection.length());
        // A message without text adds no line, so a single remaining one is still returned without
        // its prefix.
        if (text.isEmpty())
            continue;
        lines.append(Line{QDateTime::fromMSecsSinceEpoch(message.createdUtcMillis()).toString(timeFormat),
                          engine->userEngine()->findUserByUserId(message.userId()).displayName(), text});
    }
    if (lines.isEmpty())
        return QString();
    if (lines.size() == 1)
        return lines.first().text;
    QString result;
    // The three values go into one arg call, which replaces in a single pass; chained calls would
    // expand a "%3" typed in a display name.
    for (const Line &line : std::as_const(lines))
        result += QStringLiteral("[%1] %2: %3\n").arg(line.time, line.author, line.text);
    // Drops the line break after the last line.
    result.chop(1);
    return result;
}

} // namespace text_message_pane_impl
