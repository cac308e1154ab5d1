#pragma once

#include <QWidget>

class ViewContext;

// The administrator's wizard that creates a user account and then the new user's chats:
// one per profile, raised again while it is open.
class UserCreationWizard : public QWidget
{
    Q_OBJECT

public:
    static void popup(ViewContext *viewContext);

protected:
    explicit UserCreationWizard(QWidget *parent);
};
