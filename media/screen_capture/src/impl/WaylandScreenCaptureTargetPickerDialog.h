#pragma once

#include "ScreenCaptureTargetPickerDialog.h"

namespace screen_capture_impl {

class DesktopPortalScreenCaptureTargetSelector;

// The picker of Wayland sessions: never shown, popup() lets the desktop's own portal
// dialog choose. Reports a valid pick with screenCaptureTargetPicked and deletes itself
// after every selection, whatever its outcome.
class WaylandScreenCaptureTargetPickerDialog : public ScreenCaptureTargetPickerDialog
{
    Q_OBJECT
public:
    explicit WaylandScreenCaptureTargetPickerDialog(QWidget *parent);
    ~WaylandScreenCaptureTargetPickerDialog() override;

    void popup() override;

private slots:
    void onScreenCaptureTargetSelected(const ScreenCaptureTarget &captureTarget);

private:
    DesktopPortalScreenCaptureTargetSelector *m_selector = nullptr;
    bool m_isEnding = false;
};

} // namespace screen_capture_impl
