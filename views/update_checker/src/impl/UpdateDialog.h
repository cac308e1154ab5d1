#pragma once

#include "prime/Version.h"

#include <QWidget>

class AppContext;
class MButton;
class MCheckBox;
class QLabel;

namespace update_checker_impl {

class UpdateCheckerImpl;

// Names the running and the published version, opens the download page, skips a version
// and switches the background check. At most one exists at a time.
class UpdateDialog : public QWidget
{
    Q_OBJECT

public:
    // Without a version: fetches it.
    UpdateDialog(UpdateCheckerImpl *checker, AppContext *appContext, QWidget *parent);
    UpdateDialog(UpdateCheckerImpl *checker, AppContext *appContext, const Version &version, QWidget *parent);
    ~UpdateDialog() override;

    static bool isNowDisplaying() { return s_isNowDisplaying; }

    // The published version shown; null until one arrived when opened from the menu.
    const Version &version() const { return m_version; }

private slots:
    void onLatestAppVersionReceived(const Version &version);
    void onLatestAppVersionCheckingError();
    void onUpdateAppBtnClicked();
    void onSkipBtnClicked();
    void onAutoCheckToggled(bool isChecked);

private:
    void initializeWidget();
    void setButtonsVisible(bool isVisible);

    static inline bool s_isNowDisplaying = false;

    UpdateCheckerImpl *m_checker;
    AppContext *m_appContext;
    QLabel *m_currentVersionLabel;
    QLabel *m_statusLabel;
    MCheckBox *m_autoCheckBox;
    MButton *m_updateButton;
    MButton *m_skipButton;
    Version m_version;
};

} // namespace update_checker_impl
