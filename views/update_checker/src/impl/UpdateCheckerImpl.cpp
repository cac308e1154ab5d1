/*
 * Fetches the published version over HTTP when the background timer fires, and offers it when it
 * is newer. getAvailableApplicationVersion starts a request and drops the one before it,
 * onHttpReadyRead collects the answer up to a size limit, and onHttpFinished ends in either the
 * error signal or onAnswer, which compares versions and may open the dialog. These steps share one
 * reply, one buffer and one too-long flag, so only the latest request may write to them.
 */
#include "impl/UpdateCheckerImpl.h"

#include "AppContext.h"
#include "UpdateCheckerConfig.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigUpdatedEvent.h"
#include "impl/CheckForUpdatesAction.h"
#include "impl/UpdateDialog.h"
#include "misc/DistributionChannel.h"
#include "prime/StringUtil.h"
#include "time_util/GreenTimer.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMainWindow>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace update_checker_impl {

UpdateCheckerImpl::UpdateCheckerImpl(AppContext *appContext)
    : UpdateChecker(appContext)
    , m_appContext(appContext)
    , m_networkAccessManager(new QNetworkAccessManager(this))
    , m_timer(new GreenTimer(this))
    , m_checkForUpdatesAction(new CheckForUpdatesAction(appContext, this))
{
    ApplicationConfig *config = ApplicationConfig::global();
    config->registerCommonConfigSection(UpdateCheckerConfig());
    connect(config, &ApplicationConfig::configUpdated, this, &UpdateCheckerImpl::onConfigUpdated);

    m_timer->setInterval(BackgroundCheckIntervalMs);
    connect(m_timer, &GreenTimer::timeout, this, &UpdateCheckerImpl::onBackGrounCheckTimout);

    // Starts only the timer; no request is sent until it first fires.
    if (UpdateCheckerConfig::getFrom(config).isAutoCheckForUpdatesEnabled())
        startBackgroundCheck();
}

UpdateCheckerImpl::~UpdateCheckerImpl()
{
    // Disconnected so that no signal of the reply reaches an object being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->deleteLater();
    }
}

QAction *UpdateCheckerImpl::checkForUpdatesAction()
{
    return m_checkForUpdatesAction;
}

void UpdateCheckerImpl::startBackgroundCheck()
{
    // Outside the web channel this does nothing, whatever the setting says.
    if (DistributionChannel::isWeb())
        m_timer->start();
}

void UpdateCheckerImpl::stopBackgroundCheck()
{
    m_timer->stop();
}

bool UpdateCheckerImpl::isBackgroundCheckActive() const
{
    return m_timer->isActive();
}

void UpdateCheckerImpl::checkForUpdates()
{
    if (!DistributionChannel::isWeb() || UpdateDialog::isNowDisplaying())
        return;
    // A null version makes openDialog build the dialog without one.
    openDialog(Version());
}

void UpdateCheckerImpl::openDialog(const Version &version)
{
    QWidget *host = m_appContext->mainWindow();
    ToolWidget::popup(
        [this, version, host]() -> QWidget * {
            if (version.isNull())
                return new UpdateDialog(this, m_appContext, host);
            return new UpdateDialog(this, m_appContext, version, host);
        },
        host, ToolWidgetKey(StringUtil::fullClassNameFromFullMethodName(
                  QStringLiteral("update_checker_impl::UpdateCheckerImpl::openDialog(const Version&)"))));
}

void UpdateCheckerImpl::getAvailableApplicationVersion()
{
    if (m_reply) {
        // abort() emits finished at once, so the old reply is disconnected first; otherwise
        // onHttpFinished would run for it.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    const QUrl url(UpdateCheckerConfig::getFrom(ApplicationConfig::global()).versionUrl());
    QNetworkRequest request(url);
    request.setTransferTimeout(TransferTimeoutMs);
    m_answer.clear();
    m_isAnswerTooLong = false;
    m_reply = m_networkAccessManager->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateCheckerImpl::onHttpReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheckerImpl::onHttpFinished);
}

void UpdateCheckerImpl::onBackGrounCheckTimout()
{
    getAvailableApplicationVersion();
}

void UpdateCheckerImpl::onHttpReadyRead()
{
    if (!m_reply || m_isAnswerTooLong)
        return;
    // Reads at most one byte past the limit: an answer of exactly MaxAnswerBytes passes, one byte
    // more sets the flag.
    m_answer += m_reply->read(MaxAnswerBytes + 1 - m_answer.size());
    if (m_answer.size() > MaxAnswerBytes) {
        // Set before abort(), which runs onHttpFinished at once and needs the flag to report the
        // length, not the cancellation.
        m_isAnswerTooLong = true;
        m_reply->abort();
    }
}

void UpdateCheckerImpl::onHttpFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply || sender() != reply)
        return;
    // Cleared before any signal goes out, so a listener can start a new request from its slot.
    m_reply = nullptr;
    reply->deleteLater();
    if (!m_isAnswerTooLong && reply->error() == QNetworkReply::NoError)
        m_answer += reply->read(MaxAnswerBytes + 1 - m_answer.size());

    // Reads as 0 when the reply carries no HTTP status, which then counts as a failure too.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString failure;
    if (m_isAnswerTooLong || m_answer.size() > MaxAnswerBytes)
        failure = QStringLiteral("the answer is longer than %1 bytes").arg(MaxAnswerBytes);
    else if (reply->error() != QNetworkReply::NoError)
        failure = reply->errorString();
    else if (status != 200)
        failure = QStringLiteral("HTTP status %1").arg(status);

    Version published;
    if (failure.isEmpty()) {
        published = Version::fromString(QString::fromUtf8(m_answer));
        if (published.isNull())
            failure = QStringLiteral("the answer is not a version");
    }
    m_answer.clear();
    if (!failure.isEmpty()) {
        qWarning().noquote() << "Can't get Ombrix new client version: " + failure;
        emit error();
        return;
    }
    onAnswer(published);
}

void UpdateCheckerImpl::onAnswer(const Version &published)
{
    const Version running = Version::fromString(QCoreApplication::applicationVersion());
    const Version skipped = UpdateCheckerConfig::getFrom(ApplicationConfig::global()).skipedAppVersion();
    emit latestAppVersionReceived(published);
    if (published > running && published != skipped && !UpdateDialog::isNowDisplaying())
        openDialog(published);
}

void UpdateCheckerImpl::onConfigUpdated(const ConfigUpdatedEvent &event)
{
    const UpdateCheckerConfig &oldConfig = UpdateCheckerConfig::getFrom(event.oldConfigSections());
    const UpdateCheckerConfig &newConfig = UpdateCheckerConfig::getFrom(event.newConfigSections());
    // Updates to other sections must not restart the hour. A change to any field of this one does,
    // if the check is enabled.
    if (oldConfig == newConfig)
        return;
    if (newConfig.isAutoCheckForUpdatesEnabled())
        startBackgroundCheck();
    else
        stopBackgroundCheck();
}

} // namespace update_checker_impl
