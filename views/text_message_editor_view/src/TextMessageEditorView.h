#pragma once

#include <QWidget>

class ViewContext;

// The composer of one thread: the strip under a room's or a discussion's messages in
// which the user writes, replies, edits and attaches, and from which messages go to the
// server.
class TextMessageEditorView : public QWidget
{
    Q_OBJECT

public:
    // parentTextMessageId: -1 for the room's main thread, the top message's id for a
    // discussion.
    static TextMessageEditorView *createImpl(qint64 roomId, qint64 parentTextMessageId, ViewContext *viewContext,
                                             QWidget *parent);

public slots:
    // Edits the user's message; -1 leaves editing.
    virtual void setEditingTextMessageId(qint64 editingTextMessageId) = 0;
    virtual void quoteTextMessage(qint64 textMessageIdToReply) = 0;

protected:
    explicit TextMessageEditorView(QWidget *parent);
};
