/*
 * Shows a grid of targets of one type and passes its selection to the model. The grid keeps its
 * own selection while another tab is in use, and showing this tab again puts that selection back
 * into the model.
 */
#include "impl/ShareSameTypeTargetsTabWidget.h"

#include "ScreenCaptureTargetsPreviewWidget.h"
#include "impl/WizardModel.h"

namespace screen_sharing_wizard_impl {

ShareSameTypeTargetsTabWidget::ShareSameTypeTargetsTabWidget(WizardModel *model, ScreenCaptureTarget::Type type,
                                                             QWidget *parent)
    : MScrollArea(parent)
    , m_model(model)
    , m_previewGrid(ScreenCaptureTargetsPreviewWidget::createImpl(QList<ScreenCaptureTarget::Type>{type}, nullptr))
{
    setWidget(m_previewGrid);
    const QList<ScreenCaptureTarget> targets = m_previewGrid->captureTargets();
    // A lone target is selected without a click. The signal isn't connected yet, so the model
    // learns of it only when the tab is shown.
    if (targets.size() == 1)
        m_previewGrid->selectCaptureTarget(targets.first());
    connect(m_previewGrid, &ScreenCaptureTargetsPreviewWidget::captureTargetSelected, m_model,
            &WizardModel::setSelectedCaptureTarget);
}

void ShareSameTypeTargetsTabWidget::showEvent(QShowEvent *event)
{
    MScrollArea::showEvent(event);
    const ScreenCaptureTarget selected = m_previewGrid->selectedCaptureTarget();
    // Skips the call when the model already holds this target.
    if (!(selected == m_model->selectedCaptureTarget()))
        m_model->setSelectedCaptureTarget(selected);
}

} // namespace screen_sharing_wizard_impl
