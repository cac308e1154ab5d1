#pragma once

#include "OptionsPage.h"

class SelectCameraDeviceWidget;

namespace options_dialog_impl {

// The calls module's camera selection of the profile, as an options page.
class CameraDeviceOptionsPage : public OptionsPage
{
    Q_OBJECT

public:
    explicit CameraDeviceOptionsPage(OptionsWidget *optionsWidget);

    void load(bool fromDefaults) override;
    void save() override;

    SelectCameraDeviceWidget *deviceWidget() const { return m_widget; }

private:
    void buildControls() override;

    SelectCameraDeviceWidget *m_widget = nullptr;
};

} // namespace options_dialog_impl
