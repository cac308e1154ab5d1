/*
 * Puts a SelectCameraDeviceWidget on an options page: the page passes load and save on to it and
 * reports its edits as option changes.
 */
#include "impl/CameraDeviceOptionsPage.h"

#include "impl/HostedWidgetLayout.h"

#include "SelectCameraDeviceWidget.h"
#include "glyphs/Glyphs.h"

namespace options_dialog_impl {

CameraDeviceOptionsPage::CameraDeviceOptionsPage(OptionsWidget *optionsWidget)
    : OptionsPage(optionsWidget)
{
    setTitle(SelectCameraDeviceWidget::titleText());
    setIcon(Glyphs::videoCamera());
    buildNowOrWhenShown();
}

void CameraDeviceOptionsPage::buildControls()
{
    m_widget = new SelectCameraDeviceWidget(profile(), this);
    hostOnPage(this, m_widget);
    connect(m_widget, &SelectCameraDeviceWidget::editedByUser, this, &OptionsPage::onOptionChanged);
}

// The widget is null until buildControls() has run, so loading and saving may only follow it.
void CameraDeviceOptionsPage::load(bool fromDefaults)
{
    m_widget->load(fromDefaults);
}

void CameraDeviceOptionsPage::save()
{
    m_widget->save();
}

} // namespace options_dialog_impl
