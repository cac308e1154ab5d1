/*
 * Lets the user choose between the system's notifications and the program's own popups, and set
 * what messages and nudges do. load copies a profile or the defaults into the controls, and save
 * writes them back through the page and its two event sections in turn. adjustControls derives
 * what is visible and enabled from the notification choice and the sound switch. While system
 * notifications are chosen, the page also asks the notification center for their status; the
 * answers come back asynchronously, and a generation number drops the outdated ones. The test
 * button shows a notification from the controls as they stand, saved or not.
 */
#include "impl/NotificationsOptionsPage.h"

#include "impl/DesktopNotificationOptionsSectionWidget.h"
#include "impl/Msg.h"
#include "impl/NewTextMessageOptionsSectionWidget.h"
#include "impl/NotificationPictures.h"
#include "impl/NotificationsConfig.h"
#include "impl/NudgeNotificationOptionsSectionWidget.h"

#include "AppNotification.h"
#include "AppNotificationCenter.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "time_util/GreenTimer.h"
#include "widgets/button/MButton.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/check/MCheckBoxesGroup.h"
#include "widgets/label/MLabel.h"
#include "widgets/misc/ToolBarSeparatorWidget.h"
#include "widgets/misc/WidgetShaker.h"
#include "widgets/window/WidgetUtil.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace notification_player_impl {

namespace {

// These are qint64 because qBound needs all three arguments of one type, and the duration is
// widened before it is turned into milliseconds.
constexpr qint64 MinShowDurationInSeconds = 1;
constexpr qint64 MaxShowDurationInSeconds = 1000000;

} // namespace

// The section is registered before the controls are requested, so that profiles already know it
// when load reads from them. The title also has to come first, since buildControls puts title()
// into the heading.
NotificationsOptionsPage::NotificationsOptionsPage(OptionsWidget *optionsWidget)
    : OptionsPage(optionsWidget, nullptr)
{
    NotificationsConfig::registerForProfiles();
    setTitle(Msg::notifications());
    setIcon(Glyphs::notification());
    buildNowOrWhenShown();
}

void NotificationsOptionsPage::buildControls()
{
    m_checkBoxesGroup = new MCheckBoxesGroup(this);
    m_nativeNotificationsRadio = new MCheckBox(MCheckBox::RadioButton, Msg::system(), this);
    m_customNotificationsRadio = new MCheckBox(MCheckBox::RadioButton, QStringLiteral("Ombrix"), this);
    m_systemStatusLabel = new QLabel(this);
    m_openSystemSettingsLink = new MLabel(this);
    m_desktopSection = new DesktopNotificationOptionsSectionWidget(this);
    m_testButton = new MButton(Msg::test(), this);
    m_playSoundsCheckBox = new MCheckBox(MCheckBox::CheckBox, Msg::play_notification_sounds(), this);
    m_newTextMessageSection = new NewTextMessageOptionsSectionWidget(this);
    m_nudgeSection = new NudgeNotificationOptionsSectionWidget(this);
    m_eventTabs = new QTabWidget(this);
    m_checkBoxesGroup->addCheckBox(m_nativeNotificationsRadio);
    m_checkBoxesGroup->addCheckBox(m_customNotificationsRadio);
    m_nativeNotificationsRadio->setToolTip(Msg::use_native_system_notifications());
    m_customNotificationsRadio->setToolTip(Msg::use_custom_notifications());

    m_systemStatusLabel->setWordWrap(true);
    // Plain text keeps QLabel from guessing the format, so a status text with markup characters
    // would appear literally.
    m_systemStatusLabel->setTextFormat(Qt::PlainText);
    m_openSystemSettingsLink->setText(Msg::open_system_notification_settings());
    m_openSystemSettingsLink->setAccessibleName(Msg::open_system_notification_settings());
    m_openSystemSettingsLink->setClickable(true);

    const DpiInfo dpi(this);
    QMargins margins = dpi.dipToLogicalMargins(20, 24, 20, 20);
    // Keeps a larger top margin that the page already has: with 24 from the scaling and 30
    // present, 30 stays.
    margins.setTop(qMax(margins.top(), contentsMargins().top()));
    setContentsMargins(margins);
    m_testButton->setMinimumHeight(dpi.dipToLogicalY(32));
    for (MCheckBox *radio : {m_nativeNotificationsRadio, m_customNotificationsRadio}) {
        radio->setWordWrapEnabled(false);
        // With Maximum a radio button does not grow beyond its size hint, so the spare width of
        // the row goes to the stretch before the test button.
        radio->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(dpi.dipToLogicalY(16));
    layout->setContentsMargins(0, 0, 0, 0);
    auto *titleLayout = new QVBoxLayout();
    auto *titleLabel = new TitleLabel(3, title(), this);
    QFont titleFont = titleLabel->font();
    titleFont.setWeight(QFont::Bold);
    titleLabel->setFont(titleFont);
    titleLayout->addWidget(titleLabel);
    layout->addLayout(titleLayout);

    auto *systemLayout = new QVBoxLayout();
    systemLayout->setSpacing(dpi.dipToLogicalY(8));
    auto *choiceRow = new QHBoxLayout();
    choiceRow->setSpacing(dpi.dipToLogicalX(24));
    choiceRow->addWidget(m_nativeNotificationsRadio, 0, Qt::AlignVCenter);
    choiceRow->addWidget(m_customNotificationsRadio, 0, Qt::AlignVCenter);
    choiceRow->addStretch();
    choiceRow->addWidget(m_testButton, 0, Qt::AlignVCenter);
    systemLayout->addLayout(choiceRow);
    systemLayout->addWidget(m_systemStatusLabel);
    systemLayout->addWidget(new ToolBarSeparatorWidget(Qt::Horizontal, this));
    systemLayout->addWidget(m_openSystemSettingsLink, 0, Qt::AlignLeft);
    systemLayout->addWidget(m_desktopSection);
    layout->addLayout(systemLayout);
    layout->addWidget(m_playSoundsCheckBox);

    m_eventTabs->setDocumentMode(true);
    m_eventTabs->tabBar()->setExpanding(false);
    m_eventTabs->tabBar()->setDrawBase(false);
    m_eventTabs->addTab(m_newTextMessageSection, Msg::messages());
    m_eventTabs->addTab(m_nudgeSection, Msg::nudges());
    layout->addWidget(m_eventTabs);
    layout->addStretch();

    connect(m_checkBoxesGroup, &MCheckBoxesGroup::checkBoxToggled, this, &NotificationsOptionsPage::onOptionChanged);
    // adjustControls reads the choice from this radio button alone, so listening to this one is
    // enough.
    connect(m_customNotificationsRadio, &MCheckBox::toggled, this, &NotificationsOptionsPage::adjustControls);
    connect(m_openSystemSettingsLink, &MLabel::clicked, this, &NotificationsOptionsPage::openSystemNotificationSettings);
    // Coming back to the program, for example from the system's settings, refreshes the status at
    // once instead of at the next timer tick.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, &NotificationsOptionsPage::refreshIfWatched);
    // Polls for changes made elsewhere while the program stays active. The timer runs as long as
    // the page exists; refreshIfWatched decides at each tick whether a query is worthwhile.
    auto *refreshTimer = new GreenTimer(this);
    refreshTimer->setInterval(StatusRefreshIntervalMillis);
    connect(refreshTimer, &GreenTimer::timeout, this, [this] { refreshIfWatched(QGuiApplication::applicationState()); });
    refreshTimer->start();
    connect(m_desktopSection, &DesktopNotificationOptionsSectionWidget::changed, this,
            &NotificationsOptionsPage::onOptionChanged);
    connect(m_testButton, &MButton::clicked, this, &NotificationsOptionsPage::showTestNotification);
    connect(m_playSoundsCheckBox, &MCheckBox::toggled, this, &NotificationsOptionsPage::onOptionChanged);
    connect(m_playSoundsCheckBox, &MCheckBox::toggled, this, &NotificationsOptionsPage::adjustControls);
    connect(m_newTextMessageSection, &EventOptionsSectionWidget::changed, this,
            &NotificationsOptionsPage::onOptionChanged);
    connect(m_nudgeSection, &EventOptionsSectionWidget::changed, this, &NotificationsOptionsPage::onOptionChanged);
    // No toggle has happened yet, so the first visible and enabled states must be set by hand.
    adjustControls();
}

// Queries only if the program is active, the page is visible and system notifications are chosen,
// so a hidden page or an idle program causes no queries from the timer.
void NotificationsOptionsPage::refreshIfWatched(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive && isVisible() && m_nativeNotificationsRadio->isChecked())
        refreshSystemNotificationStatus();
}

QSize NotificationsOptionsPage::sizeHint() const
{
    // Only the height of this hint is used. The width is 530 scaled units or the minimum width if
    // that is larger, so a layout that would like 700 but can do with 520 still gets 530.
    const QSize hint = QWidget::sizeHint();
    return QSize(qMax(DpiInfo(this).dipToLogicalX(530), minimumSizeHint().width()), hint.height());
}

QSize NotificationsOptionsPage::minimumSizeHint() const
{
    QSize hint = QWidget::minimumSizeHint();
    // The 520 is a floor: a layout that needs more, say for longer translated labels, still gets
    // its own minimum.
    hint.setWidth(qMax(hint.width(), DpiInfo(this).dipToLogicalX(520)));
    return hint;
}

// Reads from the profile, or from a temporary one built of the registered sections if defaults are
// asked for or there is no profile. Nothing is stored, so showing the defaults leaves the real
// profile unchanged until save.
void NotificationsOptionsPage::load(bool fromDefaults)
{
    // Declared outside the branch because source, and the config reference taken from it, point
    // into this object until the end of the method.
    std::unique_ptr<Profile> defaults;
    const Profile *source = profile();
    if (fromDefaults || !source) {
        defaults = std::make_unique<Profile>(QString(), ApplicationConfig::global()
                                                             ? ApplicationConfig::global()->profileConfigSections()
                                                             : ConfigSections());
        source = defaults.get();
    }
    const NotificationsConfig &config = NotificationsConfig::getFrom(source);
    m_nativeNotificationsRadio->setChecked(config.m_useNativeSystemNotifications);
    m_customNotificationsRadio->setChecked(!config.m_useNativeSystemNotifications);
    m_playSoundsCheckBox->setChecked(config.m_isNotificationSoundEnabled);
    m_desktopSection->loadFrom(source);
    m_newTextMessageSection->loadFrom(source);
    m_nudgeSection->loadFrom(source);
    // Called directly as well, since loading values equal to those already shown need not toggle
    // anything.
    adjustControls();
}

// Starts from the stored section, so that fields without a control here, such as the records per
// presence status, keep their values. The result is a copy and lacks unsaved edits of the message
// and nudge sections.
NotificationsConfig NotificationsOptionsPage::currentNotificationsConfig() const
{
    NotificationsConfig config = profile() ? NotificationsConfig::getFrom(profile()) : NotificationsConfig::getDefault();
    config.m_useNativeSystemNotifications = m_nativeNotificationsRadio->isChecked();
    config.m_isNotificationSoundEnabled = m_playSoundsCheckBox->isChecked();
    m_desktopSection->applyTo(&config);
    return config;
}

void NotificationsOptionsPage::save()
{
    // Without a profile there is nowhere to store, and the edits stay in the controls.
    Profile *owner = profile();
    if (!owner)
        return;
    // Each step stores over what the step before stored, so all three keep their fields.
    currentNotificationsConfig().saveTo(owner);
    m_newTextMessageSection->saveTo(owner);
    m_nudgeSection->saveTo(owner);
}

// Safe to call repeatedly, as it works from the current state of the two controls. The sound
// options belong to the program's own popups and are hidden for system notifications, while the
// sound switch applies to both kinds.
void NotificationsOptionsPage::adjustControls()
{
    const bool isCustom = m_customNotificationsRadio->isChecked();
    const bool isSound = m_playSoundsCheckBox->isChecked();
    m_desktopSection->setVisible(isCustom);
    m_newTextMessageSection->setSoundOptionsVisible(isCustom);
    m_nudgeSection->setSoundOptionsVisible(isCustom);
    m_newTextMessageSection->setSoundEnabled(isSound);
    m_nudgeSection->setSoundEnabled(isSound);
    if (isCustom) {
        m_openSystemSettingsLink->hide();
        // Makes a pending query outdated: if number 4 is still running, the counter becomes 5 and
        // the late answer is dropped.
        ++m_statusQueryGeneration;
        m_systemStatusLabel->hide();
    } else {
        m_openSystemSettingsLink->setVisible(AppNotificationCenter::global()->isSystemNotificationSettingsAvailable());
        refreshSystemNotificationStatus();
    }
}

void NotificationsOptionsPage::refreshSystemNotificationStatus()
{
    if (!m_nativeNotificationsRadio->isChecked()) {
        m_systemStatusLabel->hide();
        return;
    }
    // Each query takes a new number and only the newest may answer. With queries 7 and 8 under
    // way, the answer to 7 finds 8 and is ignored, even if it comes last. Until an answer arrives
    // the label keeps its previous state.
    const qint64 generation = ++m_statusQueryGeneration;
    // The page may be destroyed before the answer comes; QPointer then turns null, where a
    // captured this would dangle.
    QPointer<NotificationsOptionsPage> page(this);
    AppNotificationCenter::global()->querySystemNotificationStatus(
        [page, generation](SystemNotificationStatus status) {
            // The application object is the receiver because the page may be gone by now. During
            // shutdown it can be null as well, and the answer is dropped.
            QCoreApplication *app = QCoreApplication::instance();
            if (!app)
                return;
            // The answer may come on any thread; the page is looked at on the GUI thread only.
            QMetaObject::invokeMethod(
                app,
                [page, generation, status] {
                    // This runs on the thread that also destroys the page, so the page cannot
                    // vanish between the check and the call.
                    if (page && page->m_statusQueryGeneration == generation)
                        page->updateSystemNotificationStatus(status);
                },
                Qt::QueuedConnection);
        });
}

// An empty text means there is nothing to warn about. The default branch gives it for each status
// not listed, so a newly added status stays unseen until it gets a case here.
QString NotificationsOptionsPage::statusText(SystemNotificationStatus status)
{
    switch (status) {
    case SystemNotificationStatus::ServiceUnavailable:
        return Msg::status_service_unavailable();
    case SystemNotificationStatus::NotDetermined:
        return Msg::status_not_determined();
    case SystemNotificationStatus::DisabledForApplication:
        return Msg::status_disabled_for_application();
    case SystemNotificationStatus::DisabledBySystem:
        return Msg::status_disabled_by_system();
    default:
        return QString();
    }
}

void NotificationsOptionsPage::updateSystemNotificationStatus(SystemNotificationStatus status)
{
    const QString text = statusText(status);
    // The text gets the Unicode warning sign U+26A0 in front. The emptiness test uses the bare
    // text, as the sign alone would make the label look filled.
    if (text.isEmpty())
        m_systemStatusLabel->clear();
    else
        m_systemStatusLabel->setText(QString(QChar(0x26A0)) + QLatin1Char(' ') + text);
    m_systemStatusLabel->setVisible(m_nativeNotificationsRadio->isChecked() && !text.isEmpty());
}

void NotificationsOptionsPage::openSystemNotificationSettings()
{
    AppNotificationCenter::global()->openSystemNotificationSettings();
}

// Previews the current controls, with the open tab choosing between message and nudge. The flags
// per presence status are not consulted, so the test shows even where the real event would be
// switched off.
void NotificationsOptionsPage::showTestNotification()
{
    const NotificationsConfig config = currentNotificationsConfig();
    const bool isCustom = !config.m_useNativeSystemNotifications;
    const bool isNudge = m_eventTabs->currentWidget() == m_nudgeSection;
    // The notification is silent for own popups, whose sound is played at the end of this method,
    // and also when sounds are off. Only a system notification with sounds on is left to make its
    // own.
    AppNotification notification(isNudge ? Msg::test_nudge_title() : Msg::test_message_title(), QString(),
                                 isNudge ? Msg::test_nudge_message() : Msg::test_message_message(),
                                 isCustom || !config.m_isNotificationSoundEnabled, QUrl());
    notification.setIcon(currentUserNotificationPicture(profile()));
    // Endless display is passed as 0. Otherwise the seconds are bounded before the conversion, so
    // 15 gives 15000 and a stored 0 gives 1000, which keeps it from being taken for endless.
    notification.setQtDisplayDurationMillis(
        config.m_isShowNotificationsEndlessly
            ? 0
            : qBound(MinShowDurationInSeconds, qint64(config.m_notificationShowDurationInSeconds),
                     MaxShowDurationInSeconds)
                * 1000);
    notification.setQtScreenCorner(config.m_notificationCorner);
    AppNotificationCenter *center = AppNotificationCenter::global();
    // Must precede show, so that the test already goes the way chosen on the page, even if the
    // profile still holds the other choice.
    center->setForceQtBackendOnly(isCustom);
    center->show(notification);
    if (isNudge) {
        if (QWidget *window = WidgetUtil::findWindow(this))
            WidgetShaker::shake(window);
    }
    // Covers just the own popups, which were sent silent above; playing here for system
    // notifications too could sound twice.
    if (isCustom && config.m_isNotificationSoundEnabled) {
        if (isNudge)
            m_nudgeSection->playPreviewSound();
        else
            m_newTextMessageSection->playPreviewSound();
    }
}

} // namespace notification_player_impl
