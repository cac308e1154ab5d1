/*
 * Shows the profiles as a column of rows, each with a name, a login line and a switch that opens
 * or closes the profile. The state lives in ApplicationConfig: a switch writes through
 * setActive(), and the profileActiveChanged signal makes each row read the state back in adjust().
 * Creating, deleting or renaming a profile rebuilds all rows, while changes of activity or login
 * update the existing ones in place. Rows keep the profile's name and look the profile up on each
 * use, since it may be gone by then.
 */
#include "impl/ProfileListWidget.h"

#include "ProfileManagerNeeds.h"
#include "impl/Msg.h"
#include "impl/ProfileItemContextMenu.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "internationalization/TrCommon.h"
#include "palette/MPalette.h"
#include "typography/FontUtil.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/toast/Toast.h"

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QPainter>

namespace profile_manager_impl {

namespace {

constexpr long long kToastDurationMs = 3000;

// ProfilesDialog::paintEvent() makes the same choice between bg(1) and bg(0), so the list blends
// into the dialog around it.
QColor listBackground(const QWidget *widget)
{
    const MPalette *palette = MPalette::instance(widget);
    return palette->isDark() ? palette->bg(1) : palette->bg(0);
}

} // namespace

LoginInfoLabel::LoginInfoLabel(ProfileManagerNeeds *needs, const QString &profileName, QWidget *parent)
    : MLabel(parent)
    , m_needs(needs)
    , m_profileName(profileName)
{
    setTextContrastLevel(1);
    setTextElidingEnabled(true);
    // Listens to this one profile, so a change to another profile does not touch the label. Qt
    // drops the connection when either object is destroyed.
    if (Profile *profile = ApplicationConfig::global()->getOrCreateProfile(profileName))
        connect(profile, &Profile::profileUpdated, this, &LoginInfoLabel::adjust);
    adjust();
}

void LoginInfoLabel::adjust()
{
    // findProfile() is used here because refreshing a label must not create a profile. If the
    // profile is gone, the last text stays.
    if (Profile *profile = ApplicationConfig::global()->findProfile(m_profileName))
        setText(m_needs->infoText(profile));
}

ProfileItemWidget::ProfileItemWidget(ProfileManagerNeeds *needs, const QString &profileName, QWidget *parent)
    : QWidget(parent)
    , m_needs(needs)
    , m_profileName(profileName)
    , m_activeSwitch(new MCheckBox(MCheckBox::ToggleSwitch, this))
    , m_nameLabel(new MLabel(this))
    , m_loginLabel(new LoginInfoLabel(needs, profileName, this))
{
    auto *watcher = new MouseClickWatcher(this);
    watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &ProfileItemWidget::onClicked);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    FontUtil::stepFontSize(3, m_nameLabel);
    m_nameLabel->setTextElidingEnabled(true);
    connect(m_activeSwitch, &MCheckBox::toggled, this, &ProfileItemWidget::toggleActive);

    auto *labels = new QVBoxLayout;
    labels->addWidget(m_nameLabel);
    labels->addWidget(m_loginLabel);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(labels, 1);
    layout->addWidget(m_activeSwitch);

    // Connected to the configuration and not just to this profile, because opening or closing
    // another profile can lock or unlock this switch. If only A is active its switch is locked,
    // and opening B must unlock it.
    connect(ApplicationConfig::global(), &ApplicationConfig::profileActiveChanged, this, &ProfileItemWidget::adjust);
    adjust();
}

void ProfileItemWidget::adjust()
{
    const ApplicationConfig *config = ApplicationConfig::global();
    const Profile *profile = config->findProfile(m_profileName);
    // The row can outlive its profile until the list is rebuilt; it then keeps what it last
    // showed.
    if (!profile)
        return;
    const bool isActive = profile->isActive();
    m_nameLabel->setText(isActive ? m_profileName : m_profileName + QStringLiteral(" - ") + TrCommon::closed());
    m_nameLabel->setTextContrastLevel(isActive ? 0 : 1);
    {
        // Without the blocker, setChecked() would emit toggled and toggleActive() would call
        // setActive() in the middle of a display update.
        const QSignalBlocker blocker(m_activeSwitch);
        m_activeSwitch->setChecked(isActive);
    }
    // Has to follow setChecked() above, since it reads the switch. With one active profile, its
    // own row is checked and gets disabled, while the closed rows are unchecked and stay enabled.
    m_activeSwitch->setEnabled(!(config->profiles().activeProfiles().size() < 2 && m_activeSwitch->isChecked()));
    updateToolTips();
}

void ProfileItemWidget::updateToolTips()
{
    if (const Profile *profile = ApplicationConfig::global()->findProfile(m_profileName))
        m_activeSwitch->setToolTip(profile->isActive() ? TrCommon::close() : TrCommon::open());
}

void ProfileItemWidget::toggleActive()
{
    // The signal arrives after the switch has flipped, so isChecked() is the wanted state, not the
    // old one.
    Profile *profile = ApplicationConfig::global()->getOrCreateProfile(m_profileName);
    if (profile && !profile->setActive(m_activeSwitch->isChecked()))
        Toast::popup(Msg::profile_not_saved(), this, kToastDurationMs);
}

void ProfileItemWidget::onClicked()
{
    Profile *profile = ApplicationConfig::global()->getOrCreateProfile(m_profileName);
    if (!profile)
        return;
    // What a click on an active profile means is left to the host. A closed profile gets the menu
    // instead, which offers to open it.
    if (profile->isActive())
        m_needs->clicked(profile);
    else
        showContextMenu();
    updateToolTips();
}

void ProfileItemWidget::showContextMenu()
{
    auto *menu = new ProfileItemContextMenu(m_needs, m_profileName, this);
    menu->popup();
}

void ProfileItemWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // An accepted event does not travel on to the parent widgets, so no second menu can come from
    // there.
    event->accept();
    showContextMenu();
}

ProfileListWidget::ProfileListWidget(ProfileManagerNeeds *needs, QWidget *parent)
    : QWidget(parent)
    , m_needs(needs)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const ApplicationConfig *config = ApplicationConfig::global();
    connect(config, &ApplicationConfig::profileCreated, this, &ProfileListWidget::refresh);
    connect(config, &ApplicationConfig::profileDeleted, this, &ProfileListWidget::refresh);
    connect(config, &ApplicationConfig::profileNameChanged, this, &ProfileListWidget::refresh);
    refresh();
}

QList<ProfileItemWidget *> ProfileListWidget::items() const
{
    // Direct children come back in the order they were added, and refresh() adds them in profile
    // order.
    return findChildren<ProfileItemWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

void ProfileListWidget::refresh()
{
    // The old items go on a later turn; detached now so that they are no longer found.
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->setParent(nullptr);
        // Deletion is deferred because an action started from one of these rows can cause the
        // refresh, and code of that row may still be on the call stack.
        child->deleteLater();
    }
    // A widget holds one layout at a time, and Qt would refuse the new one while the old one is
    // installed. On the first call layout() is null, which delete accepts.
    delete layout();
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    for (const Profile *profile : ApplicationConfig::global()->profiles())
        box->addWidget(new ProfileItemWidget(m_needs, profile->profileName(), this));
    // Tells the enclosing layout that the size hints, which come from the new layout, have to be
    // read again.
    updateGeometry();
}

QSize ProfileListWidget::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QWidget::sizeHint();
}

QSize ProfileListWidget::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QWidget::minimumSizeHint();
}

void ProfileListWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), listBackground(this));
    const bool isDark = MPalette::instance(this)->isDark();
    // An alpha of 32 out of 255 is about 13 percent opacity. A pen width of 0 is Qt's cosmetic
    // pen, one pixel wide at any scale.
    painter.setPen(QPen(isDark ? QColor(255, 255, 255, 32) : QColor(0, 0, 0, 32), 0));
    for (const ProfileItemWidget *item : items()) {
        // QRect::bottom() is top + height - 1, so a row at y 0 with height 50 gets its separator
        // at y 49, within its own area.
        const QRect r = item->geometry();
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    }
}

} // namespace profile_manager_impl
