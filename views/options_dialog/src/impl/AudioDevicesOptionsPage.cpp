/*
 * Puts a SelectAudioDevicesWidget on an options page: the page passes load and save on to it and
 * reports its edits as option changes.
 */
#include "impl/AudioDevicesOptionsPage.h"

#include "impl/HostedWidgetLayout.h"

#include "SelectAudioDevicesWidget.h"
#include "glyphs/Glyphs.h"

namespace options_dialog_impl {

AudioDevicesOptionsPage::AudioDevicesOptionsPage(OptionsWidget *optionsWidget)
    : OptionsPage(optionsWidget)
{
    setTitle(SelectAudioDevicesWidget::titleText());
    setIcon(Glyphs::speaker());
    buildNowOrWhenShown();
}

void AudioDevicesOptionsPage::buildControls()
{
    m_widget = new SelectAudioDevicesWidget(profile(), this);
    hostOnPage(this, m_widget);
    connect(m_widget, &SelectAudioDevicesWidget::editedByUser, this, &OptionsPage::onOptionChanged);
}

// The widget is null until buildControls() has run, so loading and saving may only follow it.
void AudioDevicesOptionsPage::load(bool fromDefaults)
{
    m_widget->load(fromDefaults);
}

void AudioDevicesOptionsPage::save()
{
    m_widget->save();
}

} // namespace options_dialog_impl
