/*
 * Wraps a radio button around one quality level: the level supplies the text, and a click sends it
 * out through qualitySelected.
 */
#include "impl/PictureQualityItemWidget.h"

#include "impl/Msg.h"

namespace screen_sharing_gui_impl {

PictureQualityItemWidget::PictureQualityItemWidget(ScreenSharingPictureQuality quality, QWidget *parent)
    : MCheckBox(MCheckBox::RadioButton, textOf(quality), parent)
    , m_quality(quality)
{
    setMarginsInDip(QMargins(9, 0, 14, 0));
    setFigureVerticalAlignment(Qt::AlignVCenter);
    setBuddyAlignment(Qt::AlignVCenter);
}

QString PictureQualityItemWidget::textOf(ScreenSharingPictureQuality quality)
{
    switch (quality.toInt()) {
    case ScreenSharingPictureQuality::Highest:
        return Msg::highest_quality();
    case ScreenSharingPictureQuality::High:
        return Msg::high_quality();
    case ScreenSharingPictureQuality::Medium:
        return Msg::medium_quality();
    case ScreenSharingPictureQuality::Low:
        return Msg::low_quality();
    case ScreenSharingPictureQuality::Lowest:
        return Msg::lowest_quality();
    // A value outside the five levels gives a button without text.
    default:
        return QString();
    }
}

void PictureQualityItemWidget::onClicked()
{
    // The base class handles the click first, because the receiver of the signal may close the
    // menu holding this button. The signal goes out even if the level was already chosen.
    MCheckBox::onClicked();
    emit qualitySelected(m_quality);
}

} // namespace screen_sharing_gui_impl
