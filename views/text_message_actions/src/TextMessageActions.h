#pragma once

#include <QList>
#include <QObject>

class QAction;
class ViewContext;

// The commands on one text message, for its context menu and every other place that
// offers them. The set is built for one request and owned through its Qt parent; each
// action follows the permission that guards it and hides itself when denied. The set
// reflects the message as it was when the set was built.
class TextMessageActions : public QObject
{
public:
    explicit TextMessageActions(QObject *parent);

    static TextMessageActions *createImpl(qint64 textMessageId, ViewContext *viewContext, QObject *parent);

    virtual QAction *replyToTextMessageAction() const = 0;
    virtual QAction *openDiscussionAction() const = 0;
    virtual QAction *changeTextMessageTypeToRegularAction() const = 0;
    virtual QAction *changeTextMessageTypeToIssueAction() const = 0;
    virtual QAction *changeTextMessageTypeToMeetingAction() const = 0;
    virtual QAction *editTextMessageTextAction() const = 0;
    virtual QAction *attachFileAction() const = 0;
    virtual QAction *attachFilesFromClipboardAction() const = 0;
    virtual QAction *attachScreenAreaActionAction() const = 0;
    virtual QAction *deleteTextMessageAction() const = 0;
    virtual QAction *copyTextMessageLinkAction() const = 0;
    // The menu's nine: all but open discussion and copy link.
    virtual QList<QAction *> allTextMessageActions() const = 0;
};
