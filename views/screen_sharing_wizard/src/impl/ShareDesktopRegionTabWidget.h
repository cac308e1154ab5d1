#pragma once

#include <QWidget>

namespace screen_sharing_wizard_impl {

class WizardModel;

// The region tab: shows the desktop-region frame and a preview of what it encloses.
class ShareDesktopRegionTabWidget : public QWidget
{
    Q_OBJECT

public:
    ShareDesktopRegionTabWidget(WizardModel *model, QWidget *parent);

public slots:
    void onSelectedCaptureTargetChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    WizardModel *m_model;
};

} // namespace screen_sharing_wizard_impl
