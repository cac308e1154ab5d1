#pragma once

#include "ScreenCaptureTarget.h"
#include "widgets/common/MScrollArea.h"

class ScreenCaptureTargetsPreviewWidget;

namespace screen_sharing_wizard_impl {

class WizardModel;

// A grid of live previews of all screens or all windows; a click selects the target.
class ShareSameTypeTargetsTabWidget : public MScrollArea
{
    Q_OBJECT

public:
    ShareSameTypeTargetsTabWidget(WizardModel *model, ScreenCaptureTarget::Type type, QWidget *parent);

    ScreenCaptureTargetsPreviewWidget *previewGrid() const { return m_previewGrid; }
    bool hasHeightForWidth() const override { return false; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    WizardModel *m_model;
    ScreenCaptureTargetsPreviewWidget *m_previewGrid;
};

} // namespace screen_sharing_wizard_impl
