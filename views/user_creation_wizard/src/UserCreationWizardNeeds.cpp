/*
 * Parenting to the view context is the whole registration; the lookup searches that context's
 * direct children by type.
 */
#include "UserCreationWizardNeeds.h"

#include "ViewContext.h"

UserCreationWizardNeeds::UserCreationWizardNeeds(ViewContext *viewContext)
    : QObject(viewContext)
{
}

UserCreationWizardNeeds *UserCreationWizardNeeds::of(ViewContext *viewContext)
{
    return viewContext->findChild<UserCreationWizardNeeds *>(QString(), Qt::FindDirectChildrenOnly);
}
