/*
 * Runs one snip in steps: check and ask for permission, hide the window, wait, start the tool,
 * then restore the window. The helper deletes itself at the end of each path, so callers only
 * listen for screenshotReady, which does not come when the snip is refused or cancelled.
 */
#include "widgets/screen_snipping/ScreenSnippingHelper.h"

#include "widgets/screen_snipping/ScreenSnippingTool.h"

#include <QTimer>
#include <QWidget>

ScreenSnippingHelper::ScreenSnippingHelper(QWidget *widget, QObject *parent)
    : QObject(parent)
    , m_widget(widget)
{
    if (!ScreenSnippingTool::isFeatureAvailable()) {
        deleteLater();
        return;
    }
    // The answer may arrive after the helper is gone; the guarded pointer turns it into a no-op.
    QPointer<ScreenSnippingHelper> self(this);
    ScreenSnippingTool::requestPermission(
        this,
        [self] {
            if (self)
                self->prepareScreenSnipping();
        },
        [self] {
            if (self)
                self->deleteLater();
        });
}

void ScreenSnippingHelper::prepareScreenSnipping()
{
    // Checked again because the continuation also runs after a refusal, once the user has been
    // told.
    if (ScreenSnippingTool::permissionStatus() != ApplicationPermissionStatus::Granted) {
        deleteLater();
        return;
    }
    if (m_widget)
        m_widget->window()->hide();
    // The window must have left the screen before the screens are grabbed.
    QTimer::singleShot(hideDelayMs, this, &ScreenSnippingHelper::startScreenSnipping);
}

void ScreenSnippingHelper::startScreenSnipping()
{
    ScreenSnippingTool *tool = ScreenSnippingTool::start();
    if (!tool) {
        // Availability or permission changed meanwhile: bring the window back.
        finishScreenSnipping();
        return;
    }
    // Queued calls keep their order, so the image is passed on before finished leads to deletion.
    const auto type = static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection);
    connect(tool, &ScreenSnippingTool::screenRectGrabbed, this, &ScreenSnippingHelper::screenshotReady, type);
    connect(tool, &ScreenSnippingTool::finished, this, &ScreenSnippingHelper::finishScreenSnipping, type);
}

void ScreenSnippingHelper::finishScreenSnipping()
{
    if (m_widget) {
        QWidget *window = m_widget->window();
        // The window is the timer's context: the call outlives this helper but is dropped if the
        // window is destroyed first.
        QTimer::singleShot(showDelayMs, window, [window] { window->show(); });
    }
    deleteLater();
}
