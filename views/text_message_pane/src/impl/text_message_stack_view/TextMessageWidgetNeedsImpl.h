#pragma once

#include "TextMessageWidgetNeeds.h"

namespace text_message_pane_impl {

class TextMessagePaneImpl;

// What the pane tells one of its message widgets: the message, the thread and its part
// of the pane's selection. Owned by the widget it serves.
class TextMessageWidgetNeedsImpl : public TextMessageWidgetNeeds
{
    Q_OBJECT

public:
    TextMessageWidgetNeedsImpl(TextMessagePaneImpl *pane, qint64 textMessageId, QObject *parent);

    qint64 textMessageId() const override { return m_textMessageId; }
    qint64 topTextMessageId() const override;
    ViewContext *viewContext() const override;
    bool hasSelection() const override;
    QString selectedText() const override;
    void getSelection(int *start, int *length, bool *isSelectAll) const override;
    void setSelection(int start, int length) override;

private:
    TextMessagePaneImpl *m_pane;
    const qint64 m_textMessageId;
};

} // namespace text_message_pane_impl
