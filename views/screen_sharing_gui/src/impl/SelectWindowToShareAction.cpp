/*
 * Hides the control window while a picker dialog is open and emits the picked target through the
 * control.
 */
#include "impl/SelectWindowToShareAction.h"

#include "impl/Msg.h"
#include "impl/ScreenSharingControlImpl.h"

#include "ScreenCaptureTargetPickerDialog.h"

#include <memory>

namespace screen_sharing_gui_impl {

SelectWindowToShareAction::SelectWindowToShareAction(ScreenSharingControlImpl *control, QObject *parent)
    : ScreenSharingAction(control, parent)
{
    setText(Msg::select_window());
}

void SelectWindowToShareAction::onTriggered()
{
    // The lambdas capture this local pointer, so they don't depend on the action staying alive.
    ScreenSharingControlImpl *control = m_control;
    ScreenCaptureTargetPickerDialog *dialog = ScreenCaptureTargetPickerDialog::create(control);
    if (!dialog)
        return;
    // Closed without a choice, the dialog brings the window back once it is gone.
    auto shown = std::make_shared<QMetaObject::Connection>();
    *shown = connect(dialog, &QObject::destroyed, control, [control] { control->show(); }, Qt::QueuedConnection);
    connect(dialog, &ScreenCaptureTargetPickerDialog::screenCaptureTargetPicked, control,
            [control, shown](const ScreenCaptureTarget &target) {
                // Otherwise the dialog's later destruction would show the window again, even if a
                // captureTargetSelected listener had hidden it.
                disconnect(*shown);
                control->show();
                emit control->captureTargetSelected(target);
            });
    // Hidden only once a dialog exists.
    control->hide();
    dialog->popup();
}

} // namespace screen_sharing_gui_impl
