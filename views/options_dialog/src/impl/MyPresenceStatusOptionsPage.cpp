/*
 * Edits one profile's rules for showing the user as away and hosts the Live Presence widget below
 * them. The child widgets are created first, then placed, then connected, because each step uses
 * the pointers set by the step before. load() fills the controls from the stored section or from
 * the defaults, and save() carries them back in a single write. adjustControls() ties the minutes
 * to the idle check box.
 */
#include "impl/MyPresenceStatusOptionsPage.h"

#include "impl/LivePresenceSettingsWidget.h"
#include "impl/Msg.h"
#include "impl/PageLayouts.h"
#include "impl/Resources.h"

#include "config_sections/MyPresenceStatusConfig.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/check/MGroupBox.h"
#include "widgets/label/MLabel.h"
#include "widgets/mspin_box/MSpinBox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace options_dialog_impl {

MyPresenceStatusOptionsPage::MyPresenceStatusOptionsPage(OptionsWidget *optionsWidget)
    : OptionsPage(optionsWidget)
{
    setTitle(Msg::my_presence_status());
    setIcon(Resources::global().myPresenceStatusIcon);
    buildNowOrWhenShown();
}

void MyPresenceStatusOptionsPage::buildControls()
{
    m_livePresence = new LivePresenceSettingsWidget(profile(), this);
    createControls();
    layoutControls();
    connectControls();
}

void MyPresenceStatusOptionsPage::createControls()
{
    m_idleBox = new MCheckBox(this);
    m_minutesSpinBox = new MSpinBox(this);
    m_minutesSpinBox->setRange(1, 999);
    // The 15 shows only until load() puts in the configured timeout.
    m_minutesSpinBox->setValue(15);
    // The box's text: a wrapping caption above the minutes.
    auto *buddy = new QWidget(m_idleBox);
    auto *buddyColumn = new QVBoxLayout(buddy);
    buddyColumn->setContentsMargins(0, 0, 0, 0);
    auto *caption = new MLabel(Msg::show_me_as_away_when_inactive_for(), buddy);
    caption->setWordWrapEnabled(true);
    buddyColumn->addWidget(caption);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto *unit = new MLabel(Msg::minutes(), buddy);
    unit->setTextElidingEnabled(true);
    row->addWidget(m_minutesSpinBox, 0, Qt::AlignVCenter);
    row->addWidget(unit, 1, Qt::AlignVCenter);
    // Until here the spin box is a child of the page. Attaching the row to the buddy's column
    // makes the buddy its parent, so it moves and is destroyed together with the idle check box.
    buddyColumn->addLayout(row);
    m_idleBox->setBuddy(buddy);
    m_screensaverBox = new MCheckBox(Msg::show_me_as_away_when_screensaver_is_active(), this);
    m_lockedBox = new MCheckBox(Msg::show_me_as_away_when_my_computer_is_locked(), this);
}

void MyPresenceStatusOptionsPage::layoutControls()
{
    QVBoxLayout *page = createPageLayout(this, 20);
    page->setAlignment(Qt::AlignTop);
    auto *group = new MGroupBox(Msg::my_presence_status(), this);
    QVBoxLayout *column = createGroupLayout(group);
    column->addWidget(m_idleBox);
    column->addWidget(m_screensaverBox);
    column->addWidget(m_lockedBox);
    page->addWidget(group);
    page->addWidget(m_livePresence);
}

void MyPresenceStatusOptionsPage::connectControls()
{
    // The Live Presence widget is not in this list: it reports its edits through its own signal,
    // connected below.
    watchForChange({m_idleBox, m_minutesSpinBox, m_screensaverBox, m_lockedBox});
    connect(m_livePresence, &LivePresenceSettingsWidget::changed, this, &OptionsPage::onOptionChanged);
}

void MyPresenceStatusOptionsPage::load(bool fromDefaults)
{
    // The defaults need no profile, so only a load of stored values stops here.
    if (!fromDefaults && !profile())
        return;
    const MyPresenceStatusConfig &config =
        fromDefaults ? MyPresenceStatusConfig::getDefault() : MyPresenceStatusConfig::getFrom(profile());
    m_idleBox->setChecked(config.isUserIdleDetectorEnabled());
    m_minutesSpinBox->setValue(config.userIdleDetectorTimeoutInMinutes());
    m_screensaverBox->setChecked(config.isUserIdleWhenScreensaverIsActiveEnabled());
    m_lockedBox->setChecked(config.isUserIdleWhenSystemIsLockedEnabled());
    // The Live Presence widget loads silently; a change it makes counts like any other
    // (it matters when the defaults are restored outside the loading guard).
    MyPresenceStatusConfig before;
    // Both sections start out default-constructed, so whatever the widget does not write is equal
    // in them and the comparison sees only the widget's own values. If it already shows what
    // config holds, before equals after and the page is not told of a change.
    m_livePresence->saveTo(&before);
    m_livePresence->loadFrom(config);
    MyPresenceStatusConfig after;
    m_livePresence->saveTo(&after);
    if (after != before)
        onOptionChanged();
}

void MyPresenceStatusOptionsPage::adjustControls()
{
    // A disabled spin box keeps its number, and save() still writes it, so the timeout is there
    // when the idle box is checked again.
    m_minutesSpinBox->setEnabled(m_idleBox->isChecked());
}

void MyPresenceStatusOptionsPage::save()
{
    Profile *owner = profile();
    if (!owner)
        return;
    // Starts from a copy of the stored section, so a value that neither the page nor the Live
    // Presence widget sets keeps its stored state.
    MyPresenceStatusConfig config = MyPresenceStatusConfig::getFrom(owner);
    config.setUserIdleDetectorEnabled(m_idleBox->isChecked());
    config.setUserIdleDetectorTimeoutInMinutes(m_minutesSpinBox->value());
    config.setUserIdleWhenScreensaverIsActiveEnabled(m_screensaverBox->isChecked());
    config.setUserIdleWhenSystemIsLockedEnabled(m_lockedBox->isChecked());
    // Has to come before saveTo(), so that the away rules and the camera settings are stored
    // together.
    m_livePresence->saveTo(&config);
    config.saveTo(owner);
}

} // namespace options_dialog_impl
