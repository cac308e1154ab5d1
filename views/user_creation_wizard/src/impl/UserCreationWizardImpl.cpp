/*
 * Shows one page at a time and keeps the data that outlives a page. Each change of page wraps the
 * new page in its own scroll area and layout, and the old area goes away with the page in it.
 */
#include "impl/UserCreationWizardImpl.h"

#include "impl/CreateUserFormPage.h"
#include "impl/WizardPage.h"

#include "ViewContext.h"
#include "application_config/Profile.h"
#include "palette/MPalette.h"
#include "widgets/base/MPaletteWatcher.h"
#include "widgets/common/MScrollArea.h"

#include <QVBoxLayout>

namespace user_creation_wizard_impl {

UserCreationWizardImpl::UserCreationWizardImpl(ViewContext *viewContext, QWidget *parent)
    : UserCreationWizard(parent)
    , m_viewContext(viewContext)
{
    new MPaletteWatcher(MPalette::instance(viewContext->profile()), this);
    // The first page gets a wizard whose view context is already set, which pages reach through
    // viewContext().
    setCurrentPage(new CreateUserFormPage(this));
}

void UserCreationWizardImpl::setCurrentPage(WizardPage *page)
{
    if (m_scrollArea) {
        m_scrollArea->hide();
        m_scrollArea->deleteLater();
    }
    // A null page only removes the current one; title and layout stay as they are.
    if (!page)
        return;
    setWindowTitle(page->title());
    m_scrollArea = new MScrollArea(page, this);
    // A widget accepts a new layout only once the old one is gone. Deleting a layout does not
    // delete the widgets it manages.
    delete layout();
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_scrollArea);
    m_scrollArea->show();
    m_scrollArea->updateGeometry();
}

WizardPage *UserCreationWizardImpl::currentPage() const
{
    // The guarded pointer turns null once the area is deleted, and the result is then null too.
    return m_scrollArea ? qobject_cast<WizardPage *>(m_scrollArea->widget()) : nullptr;
}

void UserCreationWizardImpl::end()
{
    // Deletion waits for the event loop, because a page's button handler may still be running.
    deleteLater();
}

} // namespace user_creation_wizard_impl
