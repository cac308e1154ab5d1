/*
 * Builds a window that reports the running version against the published one. Both constructors
 * end in initializeWidget, which either shows the version it was given or, when that is null,
 * sends a request through the checker and waits for one of the checker's two signals. Later
 * signals rewrite the status line of the same window, whoever caused the request. The click
 * handlers read the settings section anew from the global configuration and write it back, so the
 * window keeps no settings of its own.
 */
#include "impl/UpdateDialog.h"

#include "UpdateCheckerConfig.h"
#include "application_config/ApplicationConfig.h"
#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "impl/UpdateCheckerImpl.h"
#include "widgets/button/MButton.h"
#include "widgets/check/MCheckBox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace update_checker_impl {

namespace {

constexpr int MarginDip = 10;
constexpr int SpacingPx = 10;

Version runningVersion()
{
    return Version::fromString(QCoreApplication::applicationVersion());
}

} // namespace

// Passes a null Version on, which initializeWidget takes as the order to fetch one.
UpdateDialog::UpdateDialog(UpdateCheckerImpl *checker, AppContext *appContext, QWidget *parent)
    : UpdateDialog(checker, appContext, Version(), parent)
{
}

UpdateDialog::UpdateDialog(UpdateCheckerImpl *checker, AppContext *appContext, const Version &version,
                           QWidget *parent)
    : QWidget(parent)
    , m_checker(checker)
    , m_appContext(appContext)
    , m_currentVersionLabel(new QLabel(this))
    , m_statusLabel(new QLabel(this))
    , m_autoCheckBox(new MCheckBox(this))
    , m_updateButton(new MButton(this))
    , m_skipButton(new MButton(this))
    , m_version(version)
{
    initializeWidget();
}

// The flag falls here and not in close(), so isNowDisplaying() stays true until the closed window
// is really destroyed.
UpdateDialog::~UpdateDialog()
{
    s_isNowDisplaying = false;
}

void UpdateDialog::initializeWidget()
{
    s_isNowDisplaying = true;
    setAutoFillBackground(true);
    setWindowTitle(Msg::update_check());
    m_currentVersionLabel->setTextFormat(Qt::PlainText);
    m_statusLabel->setTextFormat(Qt::PlainText);

    // Connected before the request at the end of this method, so no answer can slip past the
    // window.
    connect(m_checker, &UpdateCheckerImpl::latestAppVersionReceived, this, &UpdateDialog::onLatestAppVersionReceived);
    connect(m_checker, &UpdateCheckerImpl::error, this, &UpdateDialog::onLatestAppVersionCheckingError);
    connect(m_updateButton, &MButton::clicked, this, &UpdateDialog::onUpdateAppBtnClicked);
    connect(m_skipButton, &MButton::clicked, this, &UpdateDialog::onSkipBtnClicked);
    connect(m_autoCheckBox, &MCheckBox::toggled, this, &UpdateDialog::onAutoCheckToggled);

    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    layout->setContentsMargins(dpi.dipToLogicalX(MarginDip), dpi.dipToLogicalY(MarginDip),
                               dpi.dipToLogicalX(MarginDip), dpi.dipToLogicalY(MarginDip));
    layout->addWidget(m_autoCheckBox);
    layout->addSpacing(SpacingPx);
    layout->addWidget(m_currentVersionLabel);
    layout->addWidget(m_statusLabel);
    layout->addSpacing(SpacingPx);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_updateButton);
    buttons->addWidget(m_skipButton);
    layout->addLayout(buttons);

    m_autoCheckBox->setText(Msg::check_in_background());
    // toggled is already connected, so a stored "on" runs onAutoCheckToggled here: the section is
    // saved and the background interval starts again from the opening. A stored "off" matches the
    // new box's state and changes nothing.
    m_autoCheckBox->setChecked(UpdateCheckerConfig::getFrom(ApplicationConfig::global()).isAutoCheckForUpdatesEnabled());
    m_updateButton->setText(Msg::update_the_application());
    m_skipButton->setText(Msg::skip_this_version());
    setButtonsVisible(!m_version.isNull());
    m_currentVersionLabel->setText(Msg::current_version().arg(QCoreApplication::applicationVersion()));

    if (m_version.isNull()) {
        m_statusLabel->setText(Msg::checking() + QStringLiteral("..."));
        m_checker->getAvailableApplicationVersion();
    } else {
        m_statusLabel->setText(Msg::available_version().arg(m_version.toMajorMinorPatchBuildString()));
    }
}

void UpdateDialog::setButtonsVisible(bool isVisible)
{
    m_updateButton->setVisible(isVisible);
    m_skipButton->setVisible(isVisible);
}

void UpdateDialog::onLatestAppVersionReceived(const Version &version)
{
    m_version = version;
    if (!(version > runningVersion())) {
        m_statusLabel->setText(Msg::up_to_date());
        setButtonsVisible(false);
        return;
    }
    m_statusLabel->setText(Msg::available_version().arg(version.toMajorMinorPatchBuildString()));
    setButtonsVisible(true);
}

// m_version keeps its earlier value; with the buttons hidden it can't be skipped by a click.
void UpdateDialog::onLatestAppVersionCheckingError()
{
    setButtonsVisible(false);
    m_statusLabel->setText(Msg::unable_to_retrieve());
}

void UpdateDialog::onUpdateAppBtnClicked()
{
    QDesktopServices::openUrl(QUrl(UpdateCheckerConfig::getFrom(ApplicationConfig::global()).downloadUrl()));
    close();
}

void UpdateDialog::onSkipBtnClicked()
{
    // Starts from the section as it is now, so a check box change saved while the window was open
    // survives this save.
    UpdateCheckerConfig config = UpdateCheckerConfig::getFrom(ApplicationConfig::global());
    config.setSkipedAppVersion(m_version);
    config.saveTo(ApplicationConfig::global());
    close();
}

// Also runs while the window is being built, when the stored flag ticks the box.
void UpdateDialog::onAutoCheckToggled(bool isChecked)
{
    UpdateCheckerConfig config = UpdateCheckerConfig::getFrom(ApplicationConfig::global());
    config.setAutoCheckForUpdatesEnabled(isChecked);
    config.saveTo(ApplicationConfig::global());
    if (isChecked)
        m_checker->startBackgroundCheck();
    else
        m_checker->stopBackgroundCheck();
}

} // namespace update_checker_impl
