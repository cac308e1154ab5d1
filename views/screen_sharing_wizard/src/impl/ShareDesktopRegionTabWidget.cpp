/*
 * Builds the region tab and ties the capture frame's visibility to the selected target. Showing
 * the tab brings up the frame and makes its area the model's target. When the model later gets a
 * target of another type, the change signal hides the frame again, so the tabs need no knowledge
 * of each other.
 */
#include "impl/ShareDesktopRegionTabWidget.h"

#include "ScreenSharingControl.h"
#include "dpi/DpiInfo.h"
#include "impl/GroupBoxWidget.h"
#include "impl/Msg.h"
#include "impl/SelectedTargetPreviewWidget.h"
#include "impl/WizardModel.h"
#include "typography/FontUtil.h"
#include "widgets/common/MScrollArea.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>

namespace screen_sharing_wizard_impl {

ShareDesktopRegionTabWidget::ShareDesktopRegionTabWidget(WizardModel *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    const DpiInfo dpi(this);
    auto *hint = new MLabel(Msg::region_hint(), this);
    hint->setWordWrapEnabled(true);
    FontUtil::stepFontSize(1, hint);
    auto *groupBox = new GroupBoxWidget(nullptr);
    // Fixed in both directions, so the group box keeps to its size hint instead of stretching with
    // the tab.
    groupBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    groupBox->setContentWidget(new SelectedTargetPreviewWidget(m_model, nullptr));
    auto *scrollArea = new MScrollArea(groupBox, this);

    auto *column = new QVBoxLayout(this);
    const int margin = dpi.dipToLogicalX(10);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(0);
    column->addWidget(hint);
    column->addSpacing(dpi.dipToLogicalY(8));
    column->addWidget(new MLabel(Msg::capture_area_preview(), this));
    column->addSpacing(dpi.dipToLogicalY(5));
    column->addWidget(scrollArea);
    // Spare height goes below the preview.
    column->addStretch(1);

    connect(m_model, &WizardModel::selectedCaptureTargetChanged, this,
            &ShareDesktopRegionTabWidget::onSelectedCaptureTargetChanged);
}

void ShareDesktopRegionTabWidget::onSelectedCaptureTargetChanged()
{
    // A region target leaves the frame alone, so moving or resizing it doesn't hide it.
    if (m_model->selectedCaptureTarget().type() != ScreenCaptureTarget::DesktopSubRect)
        m_model->screenSharingControl()->hide();
}

void ShareDesktopRegionTabWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ScreenSharingControl *control = m_model->screenSharingControl();
    // The frame is shown before its target is read and stored. Storing it replaces a window or
    // screen chosen in another tab.
    control->show();
    m_model->setSelectedCaptureTarget(control->captureTarget());
}

void ShareDesktopRegionTabWidget::hideEvent(QHideEvent *event)
{
    // The frame goes with the target rule, which a tab change triggers first.
    QWidget::hideEvent(event);
}

} // namespace screen_sharing_wizard_impl
