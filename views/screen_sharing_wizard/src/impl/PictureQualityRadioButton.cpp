/*
 * Ties a radio button to one quality of the model in both directions: checking it writes the
 * quality, and a model change sets or clears the check.
 */
#include "impl/PictureQualityRadioButton.h"

#include "impl/WizardModel.h"

namespace screen_sharing_wizard_impl {

PictureQualityRadioButton::PictureQualityRadioButton(WizardModel *model, ScreenSharingPictureQuality quality,
                                                     QWidget *parent)
    : MCheckBox(MCheckBox::RadioButton, quality.name(), parent)
    , m_model(model)
    , m_quality(quality)
{
    // Set before the signals are connected, so the initial state is not written back to the model.
    setChecked(quality == m_model->sharingQuality());
    connect(this, &MCheckBox::toggled, this, &PictureQualityRadioButton::onToggled);
    connect(m_model, &WizardModel::sharingQualityChanged, this, &PictureQualityRadioButton::onSharingQualityChanged);
}

void PictureQualityRadioButton::onToggled(bool isChecked)
{
    // Switching to another button unchecks this one; acting on that would write back the quality
    // just left.
    if (isChecked)
        m_model->setSharingQuality(m_quality);
}

void PictureQualityRadioButton::onSharingQualityChanged(ScreenSharingPictureQuality quality)
{
    setChecked(quality == m_quality);
}

} // namespace screen_sharing_wizard_impl
