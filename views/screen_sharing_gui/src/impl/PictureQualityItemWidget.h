#pragma once

#include "ScreenSharingPictureQuality.h"

#include "widgets/check/MCheckBox.h"

namespace screen_sharing_gui_impl {

// A radio button naming one quality level; a click chooses it.
class PictureQualityItemWidget : public MCheckBox
{
    Q_OBJECT

public:
    PictureQualityItemWidget(ScreenSharingPictureQuality quality, QWidget *parent);

    ScreenSharingPictureQuality quality() const { return m_quality; }
    static QString textOf(ScreenSharingPictureQuality quality);

signals:
    void qualitySelected(ScreenSharingPictureQuality quality);

protected slots:
    void onClicked() override;

private:
    ScreenSharingPictureQuality m_quality;
};

} // namespace screen_sharing_gui_impl
