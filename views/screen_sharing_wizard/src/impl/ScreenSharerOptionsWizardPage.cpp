/*
 * Builds a scrollable page with a title, a caption and the picture quality group, which works
 * directly on the wizard's model. All the work is in the constructor, and the page keeps no state
 * of its own.
 */
#include "impl/ScreenSharerOptionsWizardPage.h"

#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "impl/PictureQualityOptionsGroupWidget.h"
#include "impl/WizardModel.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>

namespace screen_sharing_wizard_impl {

ScreenSharerOptionsWizardPage::ScreenSharerOptionsWizardPage(WizardModel *model, int stepIndex, QWidget *parent)
    : MScrollArea(parent)
{
    // Ready from the start, since nothing here must be filled in first.
    model->setStepReadyToMoveToNextSteps(stepIndex, true);
    const DpiInfo dpi(this);
    auto *content = new QWidget();
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleLabel(Msg::quality_title(), content));
    column->addWidget(new MLabel(Msg::set_picture_quality(), content));
    auto *inner = new QVBoxLayout();
    inner->setContentsMargins(dpi.dipToLogicalX(10), dpi.dipToLogicalY(10), dpi.dipToLogicalX(10), 0);
    inner->setSpacing(dpi.dipToLogicalY(10));
    inner->addWidget(new PictureQualityOptionsGroupWidget(model, content));
    column->addLayout(inner);
    // The stretch takes up spare height, so the controls stay at the top.
    column->addStretch(1);
    setWidget(content);
}

} // namespace screen_sharing_wizard_impl
