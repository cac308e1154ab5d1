/*
 * Answers a message widget's questions to its host from plain values, so a test can run the widget
 * without a list around it. The ids and the view context are fixed at construction; the selection
 * is a public string the test fills, and setSelection only records its arguments without touching
 * that string.
 */
#pragma once

#include "TextMessageWidgetNeeds.h"

#include <QString>

#include <utility>

namespace message_actions_test {

// The host of one message in a room's list (top message -1) or in a discussion.
class MessageHostNeeds : public TextMessageWidgetNeeds
{
public:
    MessageHostNeeds(qint64 textMessageId, qint64 topTextMessageId, ViewContext *viewContext)
        : TextMessageWidgetNeeds(nullptr), m_id(textMessageId), m_top(topTextMessageId), m_viewContext(viewContext)
    {
    }

    qint64 textMessageId() const override { return m_id; }
    qint64 topTextMessageId() const override { return m_top; }
    ViewContext *viewContext() const override { return m_viewContext; }
    bool hasSelection() const override { return !selection.isEmpty(); }
    QString selectedText() const override { return selection; }
    void getSelection(int *start, int *length, bool *isAll) const override
    {
        if (start)
            *start = 0;
        if (length)
            *length = int(selection.size());
        if (isAll)
            *isAll = false;
    }
    void setSelection(int start, int length) override { lastSetSelection = {start, length}; }

    QString selection;
    // Both halves start at -2, so a recorded pair such as (0, -1) shows that setSelection was
    // called.
    std::pair<int, int> lastSetSelection{-2, -2};

private:
    qint64 m_id;
    qint64 m_top;
    ViewContext *m_viewContext;
};

} // namespace message_actions_test
