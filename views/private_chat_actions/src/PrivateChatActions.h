#pragma once

#include <QObject>

class QAction;
class ViewContext;

// The actions that lead to private chats: "Create Private Chat" (find people on the
// server) and, for any user, the action that opens or creates the private chat with them.
class PrivateChatActions : public QObject
{
    Q_OBJECT

public:
    explicit PrivateChatActions(QObject *parent);

    // The profile's set: a direct child of the view context, made on first use.
    static PrivateChatActions *instance(ViewContext *viewContext);

    // The set's one action, owned by the set.
    virtual QAction *createPrivateChatAction() const = 0;
    // A new action for the user, owned by the parent.
    virtual QAction *createGoToPrivateChatAction(qint64 userId, QObject *parent) const = 0;
};
