/*
 * Answers a message widget's questions by passing them to the pane and its selection engine, which
 * hold the state; the object itself keeps just a pane pointer and a message id. Queries about the
 * whole selection go through unchanged, while the range calls add the id. Selection changes come
 * back to the widget as a signal.
 */
#include "impl/text_message_stack_view/TextMessageWidgetNeedsImpl.h"

#include "impl/SelectionEngine.h"
#include "impl/TextMessagePaneImpl.h"

namespace text_message_pane_impl {

TextMessageWidgetNeedsImpl::TextMessageWidgetNeedsImpl(TextMessagePaneImpl *pane, qint64 textMessageId,
                                                       QObject *parent)
    : TextMessageWidgetNeeds(parent)
    , m_pane(pane)
    , m_textMessageId(textMessageId)
{
    connect(m_pane->selectionEngine(), &SelectionEngine::selectionChanged, this,
            &TextMessageWidgetNeeds::selectionChanged);
}

qint64 TextMessageWidgetNeedsImpl::topTextMessageId() const
{
    return m_pane->parentTextMessageId();
}

ViewContext *TextMessageWidgetNeedsImpl::viewContext() const
{
    return m_pane->viewContext();
}

bool TextMessageWidgetNeedsImpl::hasSelection() const
{
    return m_pane->selectionEngine()->hasSelection();
}

QString TextMessageWidgetNeedsImpl::selectedText() const
{
    return m_pane->selectionEngine()->selectedText();
}

void TextMessageWidgetNeedsImpl::getSelection(int *start, int *length, bool *isSelectAll) const
{
    // One snapshot serves the three outputs, so start, length and the select-all flag belong
    // together; a caller passes null for a value it doesn't need.
    const ItemSelection selection = m_pane->selectionEngine()->getMessageSelection(m_textMessageId);
    if (start)
        *start = selection.start();
    if (length)
        *length = selection.length();
    if (isSelectAll)
        *isSelectAll = selection.isSelectAll();
}

void TextMessageWidgetNeedsImpl::setSelection(int start, int length)
{
    m_pane->selectionEngine()->setSelection(m_textMessageId, start, length);
}

} // namespace text_message_pane_impl
