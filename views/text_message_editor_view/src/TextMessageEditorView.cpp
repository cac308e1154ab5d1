/*
 * Creates the composer widget through a static factory that returns the implementation class as
 * its abstract base, so callers don't need the implementation's header.
 */
#include "TextMessageEditorView.h"

#include "impl/TextMessageEditorViewImpl.h"

TextMessageEditorView::TextMessageEditorView(QWidget *parent) : QWidget(parent)
{
}

TextMessageEditorView *TextMessageEditorView::createImpl(qint64 roomId, qint64 parentTextMessageId,
                                                         ViewContext *viewContext, QWidget *parent)
{
    return new text_message_editor_view_impl::TextMessageEditorViewImpl(roomId, parentTextMessageId, viewContext,
                                                                         parent);
}
