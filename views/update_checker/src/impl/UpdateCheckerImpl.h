#pragma once

#include "UpdateChecker.h"
#include "prime/Version.h"

#include <QByteArray>
#include <QPointer>

class ConfigUpdatedEvent;
class GreenTimer;
class QNetworkAccessManager;
class QNetworkReply;

namespace update_checker_impl {

class CheckForUpdatesAction;

class UpdateCheckerImpl : public UpdateChecker
{
    Q_OBJECT

public:
    static constexpr qint64 BackgroundCheckIntervalMs = 3'600'000;
    // A version text is a few bytes; a longer answer is not one.
    static constexpr qsizetype MaxAnswerBytes = 1024;
    static constexpr int TransferTimeoutMs = 60'000;

    explicit UpdateCheckerImpl(AppContext *appContext);
    ~UpdateCheckerImpl() override;

    QAction *checkForUpdatesAction() override;
    void startBackgroundCheck() override;
    void stopBackgroundCheck();
    bool isBackgroundCheckActive() const override;

    // Opens the update dialog, which fetches the version; nothing when one is open.
    void checkForUpdates();
    // Sends the version request; an earlier one still running is abandoned.
    void getAvailableApplicationVersion();

    AppContext *appContext() const { return m_appContext; }

signals:
    void latestAppVersionReceived(const Version &version);
    void error();

private slots:
    void onBackGrounCheckTimout();
    void onHttpReadyRead();
    void onHttpFinished();
    void onConfigUpdated(const ConfigUpdatedEvent &event);

private:
    void onAnswer(const Version &published);
    void openDialog(const Version &version);

    AppContext *m_appContext;
    QNetworkAccessManager *m_networkAccessManager;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_answer;
    bool m_isAnswerTooLong = false;
    GreenTimer *m_timer;
    CheckForUpdatesAction *m_checkForUpdatesAction;
};

} // namespace update_checker_impl
