/*
 * Lays out the wizard's review step as a title, a hint and a scrollable summary that is built from
 * the shared model.
 */
#include "impl/ConfirmationWizardPage.h"

#include "dpi/DpiInfo.h"
#include "impl/ConfirmationWizardPageScrollAreaWidget.h"
#include "impl/Msg.h"
#include "impl/WizardModel.h"
#include "widgets/common/MScrollArea.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>

namespace screen_sharing_wizard_impl {

ConfirmationWizardPage::ConfirmationWizardPage(WizardModel *model, int stepIndex, QWidget *parent)
    : QWidget(parent)
{
    // Reported once, at construction, because the page itself takes no input that could make the
    // step unready.
    model->setStepReadyToMoveToNextSteps(stepIndex, true);
    const DpiInfo dpi(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleLabel(Msg::ready_title(), this));
    column->addWidget(new MLabel(Msg::check_configuration(), this));
    column->addSpacing(dpi.dipToLogicalY(10));
    // The stretch factor of 1 gives the summary all the spare height, so the labels above keep
    // their own.
    column->addWidget(new MScrollArea(new ConfirmationWizardPageScrollAreaWidget(model, nullptr), this), 1);
}

} // namespace screen_sharing_wizard_impl
