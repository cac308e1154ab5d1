/*
 * Lets the user choose a target through a picker dialog and previews the choice. A click opens the
 * picker, whose answer arrives later by signal and sets the model's target, the preview's
 * visibility and the step's readiness together. The button stays disabled for as long as the
 * picker object exists.
 */
#include "impl/WhatToShareSystemPickerWizardPage.h"

#include "ScreenCaptureTargetPickerDialog.h"
#include "dpi/DpiInfo.h"
#include "impl/GroupBoxWidget.h"
#include "impl/Msg.h"
#include "impl/SelectedTargetPreviewWidget.h"
#include "impl/WizardModel.h"
#include "widgets/button/MButton.h"
#include "widgets/common/MScrollArea.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>
#include <QPointer>

namespace screen_sharing_wizard_impl {

WhatToShareSystemPickerWizardPage::WhatToShareSystemPickerWizardPage(WizardModel *model, int stepIndex,
                                                                     QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_stepIndex(stepIndex)
    , m_previewGroup(new GroupBoxWidget(nullptr))
    , m_selectButton(new MButton(Msg::select(), this))
{
    // The wizard can't move on from this step until a valid target has been picked.
    m_model->setStepReadyToMoveToNextSteps(m_stepIndex, false);
    m_previewGroup->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_previewGroup->setContentWidget(new SelectedTargetPreviewWidget(m_model, nullptr));
    // Nothing has been picked yet, so there is nothing to preview.
    m_previewGroup->hide();
    auto *scrollArea = new MScrollArea(m_previewGroup, this);

    const DpiInfo dpi(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleLabel(Msg::what_to_share(), this));
    column->addWidget(new MLabel(Msg::select_using_picker(), this));
    column->addSpacing(dpi.dipToLogicalY(5));
    column->addWidget(m_selectButton, 0, Qt::AlignLeft);
    column->addSpacing(dpi.dipToLogicalY(5));
    column->addWidget(scrollArea);
    column->addStretch(1);
    connect(m_selectButton, &MButton::clicked, this, &WhatToShareSystemPickerWizardPage::onSelectButtonClicked);
}

void WhatToShareSystemPickerWizardPage::onSelectButtonClicked()
{
    // Prevents a second picker from being opened while the first one is alive.
    m_selectButton->setEnabled(false);
    ScreenCaptureTargetPickerDialog *picker = ScreenCaptureTargetPickerDialog::create(this);
    connect(picker, &ScreenCaptureTargetPickerDialog::screenCaptureTargetPicked, this,
            &WhatToShareSystemPickerWizardPage::onCaptureTargetSelected);
    // The picker is created with this page as its parent, so when the page is torn down the button
    // may be deleted before the picker. The QPointer is then null and the lambda does nothing.
    QPointer<MButton> button = m_selectButton;
    // Tied to destruction rather than to a pick, so the button also comes back when the picker
    // goes away without a choice.
    connect(picker, &QObject::destroyed, this, [button] {
        if (button)
            button->setEnabled(true);
    });
    picker->popup();
}

// An invalid target is passed on too: it replaces the earlier choice in the model, hides the
// preview and blocks the next steps again.
void WhatToShareSystemPickerWizardPage::onCaptureTargetSelected(const ScreenCaptureTarget &target)
{
    const bool isValid = target.isValid();
    m_previewGroup->setVisible(isValid);
    m_model->setSelectedCaptureTarget(target);
    m_model->setStepReadyToMoveToNextSteps(m_stepIndex, isValid);
}

} // namespace screen_sharing_wizard_impl
