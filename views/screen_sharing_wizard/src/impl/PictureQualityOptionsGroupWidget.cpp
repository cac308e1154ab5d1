/*
 * Fills a titled group box with a column of radio buttons, one per picture quality. No button
 * group is set up here; the buttons share the model, whose change signal keeps them in step.
 */
#include "impl/PictureQualityOptionsGroupWidget.h"

#include "impl/Msg.h"
#include "impl/PictureQualityRadioButton.h"

#include <QBoxLayout>

namespace screen_sharing_wizard_impl {

PictureQualityOptionsGroupWidget::PictureQualityOptionsGroupWidget(WizardModel *model, QWidget *parent)
    : GroupBoxWidget(parent)
{
    setTitle(Msg::picture_quality());
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const ScreenSharingPictureQuality quality : ScreenSharingPictureQuality::all())
        column->addWidget(new PictureQualityRadioButton(model, quality, content));
    setContentWidget(content);
}

} // namespace screen_sharing_wizard_impl
