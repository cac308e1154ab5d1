/*
 * Shows a line of text that tells the user what others will see for the target now selected in the
 * model. The text is chosen from the target's type alone, once at construction and again on each
 * change signal.
 */
#include "impl/WizardTargetSelectionInfoWidget.h"

#include "impl/Msg.h"
#include "impl/WizardModel.h"

namespace screen_sharing_wizard_impl {

WizardTargetSelectionInfoWidget::WizardTargetSelectionInfoWidget(WizardModel *model, QWidget *parent)
    : InformationWidget(parent)
    , m_model(model)
{
    connect(m_model, &WizardModel::selectedCaptureTargetChanged, this,
            &WizardTargetSelectionInfoWidget::onSelectedCaptureTargetChanged);
    // The signal reports only later changes, so the text for the present target is set here.
    onSelectedCaptureTargetChanged();
    setStyleType(Info);
}

WizardTargetSelectionInfoWidget::~WizardTargetSelectionInfoWidget() = default;

void WizardTargetSelectionInfoWidget::onSelectedCaptureTargetChanged()
{
    switch (m_model->selectedCaptureTarget().type()) {
    case ScreenCaptureTarget::Screen:
        setText(Msg::screen_visible());
        break;
    case ScreenCaptureTarget::Window:
        setText(Msg::window_visible());
        break;
    case ScreenCaptureTarget::DesktopSubRect:
        setText(Msg::region_visible());
        break;
    // Any type without its own text counts as no selection, so a new target type needs a case
    // above.
    default:
        setText(Msg::nothing_selected());
        break;
    }
}

} // namespace screen_sharing_wizard_impl
