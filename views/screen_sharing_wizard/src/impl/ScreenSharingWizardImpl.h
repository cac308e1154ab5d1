#pragma once

#include "ScreenSharingWizard.h"

class MButton;
class ViewContext;

namespace screen_sharing_wizard_impl {

// A one-step wizard: shares the screen the main window is on at medium quality.
class ScreenSharingWizardImpl : public ScreenSharingWizard
{
    Q_OBJECT

public:
    ScreenSharingWizardImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent);
    ~ScreenSharingWizardImpl() override;

    MButton *shareButton() const { return m_shareButton; }
    MButton *cancelButton() const { return m_cancelButton; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void finish(const ScreenSharingWizardResult &result);

    qint64 m_roomId;
    ViewContext *m_viewContext;
    MButton *m_shareButton;
    MButton *m_cancelButton;
    bool m_isFinished = false;
};

} // namespace screen_sharing_wizard_impl
