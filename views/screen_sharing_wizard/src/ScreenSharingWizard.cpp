/*
 * Creates the concrete wizard behind the public widget type, so callers can build one without
 * including the implementation header.
 */
#include "ScreenSharingWizard.h"

#include "impl/ScreenSharingWizardImpl.h"

ScreenSharingWizard::ScreenSharingWizard(QWidget *parent)
    : QWidget(parent)
{
}

ScreenSharingWizard *ScreenSharingWizard::createImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent)
{
    return new screen_sharing_wizard_impl::ScreenSharingWizardImpl(roomId, viewContext, parent);
}
