/*
 * Keeps one checker per context by looking for a direct child with a fixed object name, and
 * creates and names that child when none is found.
 */
#include "UpdateChecker.h"

#include "AppContext.h"
#include "impl/UpdateCheckerImpl.h"

UpdateChecker::UpdateChecker(QObject *parent)
    : QObject(parent)
{
}

UpdateChecker *UpdateChecker::instance(AppContext *appContext)
{
    const QString name = QStringLiteral("UpdateCheckerImpl");
    if (auto *found = appContext->findChild<update_checker_impl::UpdateCheckerImpl *>(name, Qt::FindDirectChildrenOnly))
        return found;
    auto *checker = new update_checker_impl::UpdateCheckerImpl(appContext);
    checker->setObjectName(name);
    return checker;
}
