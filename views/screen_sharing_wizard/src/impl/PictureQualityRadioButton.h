#pragma once

#include "ScreenSharingPictureQuality.h"
#include "widgets/check/MCheckBox.h"

namespace screen_sharing_wizard_impl {

class WizardModel;

// One picture quality level; checked exactly while it is the model's quality.
class PictureQualityRadioButton : public MCheckBox
{
    Q_OBJECT

public:
    PictureQualityRadioButton(WizardModel *model, ScreenSharingPictureQuality quality, QWidget *parent);

    ScreenSharingPictureQuality quality() const { return m_quality; }

public slots:
    void onToggled(bool isChecked);
    void onSharingQualityChanged(ScreenSharingPictureQuality quality);

private:
    WizardModel *m_model;
    ScreenSharingPictureQuality m_quality;
};

} // namespace screen_sharing_wizard_impl
