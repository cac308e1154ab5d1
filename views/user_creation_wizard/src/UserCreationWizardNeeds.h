#pragma once

#include <QObject>

class QAction;
class ViewContext;

// What the wizard's pages open beyond the wizard: actions of the user administration,
// which links the wizard and opens it. That module makes its implementation a child of
// the view context before it first opens the wizard there.
class UserCreationWizardNeeds : public QObject
{
    Q_OBJECT

public:
    explicit UserCreationWizardNeeds(ViewContext *viewContext);
    // The needs provided for the view context; null while none are.
    static UserCreationWizardNeeds *of(ViewContext *viewContext);

    // Opens the profile of the user with the id.
    virtual QAction *userProfileAction(qint64 userId) const = 0;
    // Imports users from a file.
    virtual QAction *importUsersAction() const = 0;
};
