#pragma once

#include <QList>
#include <QWidget>

class FindUserWidget;
class QAction;
class ViewContext;

namespace private_chat_actions_impl {

// "Find People": the users found on the server, each with the way to its private chat
// and its profile. Choosing a chat closes the window.
class FindPeopleDialog : public QWidget
{
public:
    FindPeopleDialog(ViewContext *viewContext, QWidget *parent);

    static void popup(ViewContext *viewContext);
    static QString captionText();

    FindUserWidget *findUserWidget() const { return m_findUserWidget; }
    QSize sizeHint() const override;

private:
    void onCreateUserActionsRequested(qint64 userId, QList<QAction *> *actions);

    ViewContext *m_viewContext;
    FindUserWidget *m_findUserWidget;
};

} // namespace private_chat_actions_impl
