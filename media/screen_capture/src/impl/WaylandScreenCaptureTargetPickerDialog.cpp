/*
 * Runs one portal selection behind a dialog that stays hidden. popup() starts it and the
 * selector's signal ends it. A set m_selector marks a selection under way and m_isEnding a dialog
 * about to go; either one turns a further popup() into a no-op.
 */
#include "impl/WaylandScreenCaptureTargetPickerDialog.h"

#include "impl/DesktopPortalScreenCaptureTargetSelector.h"
#include "impl/UtilsLinux.h"

#include <QDebug>

namespace screen_capture_impl {

WaylandScreenCaptureTargetPickerDialog::WaylandScreenCaptureTargetPickerDialog(QWidget *parent)
    : ScreenCaptureTargetPickerDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("excludedFromCapturableWindowsList", true);
    hide();
}

WaylandScreenCaptureTargetPickerDialog::~WaylandScreenCaptureTargetPickerDialog()
{
    // Null once a selection has finished, and deleting null does nothing.
    delete m_selector;
}

void WaylandScreenCaptureTargetPickerDialog::popup()
{
    if (m_selector || m_isEnding)
        return;
    if (!UtilsLinux::isWaylandScreenCaptureSupported()) {
        m_isEnding = true;
        qCritical() << "Screen capturing is not supported for Wayland desktop sessions";
        // Queued so that popup() returns before the dialog closes. With this as context, the call
        // is dropped if the dialog is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                close();
                deleteLater();
            },
            Qt::QueuedConnection);
        return;
    }
    m_selector = new DesktopPortalScreenCaptureTargetSelector(this);
    connect(m_selector, &DesktopPortalScreenCaptureTargetSelector::screenCaptureTargetSelected, this,
            &WaylandScreenCaptureTargetPickerDialog::onScreenCaptureTargetSelected);
    m_selector->startScreenCaptureTargetSelection();
}

void WaylandScreenCaptureTargetPickerDialog::onScreenCaptureTargetSelected(const ScreenCaptureTarget &captureTarget)
{
    // Cleared but not deleted, because the selector is still emitting the signal that led here.
    m_selector = nullptr;
    m_isEnding = true;
    if (captureTarget.isValid())
        emit screenCaptureTargetPicked(captureTarget);
    close();
    deleteLater();
}

} // namespace screen_capture_impl
