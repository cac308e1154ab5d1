#pragma once

#include "impl/InformationWidget.h"

namespace screen_sharing_wizard_impl {

class WizardModel;

// The banner under every step: what the room will see.
class WizardTargetSelectionInfoWidget : public InformationWidget
{
    Q_OBJECT

public:
    WizardTargetSelectionInfoWidget(WizardModel *model, QWidget *parent);
    ~WizardTargetSelectionInfoWidget() override;

public slots:
    void onSelectedCaptureTargetChanged();

private:
    WizardModel *m_model;
};

} // namespace screen_sharing_wizard_impl
