/*
 * Links a frame generator to a titled frame view. Showing the widget starts the generator, each
 * screenshot it emits replaces the picture in the view, and hiding the widget stops it again.
 * Errors go to the slot of the base class, which logs them and passes the preview on in a signal
 * of its own.
 */
#include "impl/PreviewWidget.h"

#include "dpi/DpiInfo.h"
#include "impl/FrameView.h"
#include "impl/ScreenGrabber.h"
#include "impl/ScreenshotGeneratorBase.h"
#include "widgets/label/MLabel.h"

#include <QVBoxLayout>

namespace screen_capture_impl {

PreviewWidget::PreviewWidget(const ScreenCaptureTarget &target, ScreenshotGeneratorBase *generator, bool standalone,
                             QWidget *parent)
    : PreviewWidgetBase(standalone, parent)
    , m_target(target)
    , m_generator(generator)
    , m_title(new MLabel(target.description(), this))
    , m_frameView(new FrameView(this))
{
    setObjectName(QStringLiteral("PreviewWidget"));
    if (m_generator) {
        // As a child of this widget the generator is deleted with it; createForCaptureTarget() was
        // called without a parent.
        m_generator->setParent(this);
        connect(m_generator, &ScreenshotGeneratorBase::screenshotReady, this, &PreviewWidget::onScreenshotReady);
        connect(m_generator, &ScreenshotGeneratorBase::errorOccured, this, &PreviewWidget::onErrorOccured);
    }
    m_title->setTextElidingEnabled(true);
    m_title->setMaximumWidth(m_frameView->sizeHint().width());

    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalMargins(3));
    layout->setSpacing(dpi.dipToLogicalY(5));
    layout->addWidget(m_title);
    layout->addWidget(m_frameView);
}

ScreenCaptureTarget PreviewWidget::captureTarget() const
{
    // m_target keeps the constructor's value, so a region changed later is visible through the
    // generator alone.
    return m_generator ? m_generator->captureTarget() : m_target;
}

void PreviewWidget::updateDesktopSubRectCaptureTarget(const ScreenCaptureTarget &target)
{
    // Both the new and the current target must be desktop regions; a preview of a screen or window
    // ignores the call.
    if (target.type() != ScreenCaptureTarget::DesktopSubRect
        || captureTarget().type() != ScreenCaptureTarget::DesktopSubRect)
        return;
    // The cast gives null for a missing generator as well as for one of another kind, and nothing
    // happens then.
    if (auto *grabber = qobject_cast<ScreenGrabber *>(m_generator))
        grabber->setScreenSubRectToGrab(target.desktopSubRect());
}

void PreviewWidget::setTargetTitlesEnabled(bool enabled)
{
    m_title->setVisible(enabled);
}

void PreviewWidget::setPreviewSizeHintInDip(const QSize &size)
{
    m_frameView->setSizeHintInDip(size);
}

void PreviewWidget::setActive(bool active)
{
    if (!m_generator)
        return;
    if (active)
        m_generator->start();
    else
        m_generator->stop();
}

void PreviewWidget::onScreenshotReady(const Screenshot &screenshot)
{
    m_frameView->setFrameImage(screenshot.image);
}

void PreviewWidget::showEvent(QShowEvent *event)
{
    PreviewWidgetBase::showEvent(event);
    setActive(true);
}

void PreviewWidget::hideEvent(QHideEvent *event)
{
    PreviewWidgetBase::hideEvent(event);
    setActive(false);
}

} // namespace screen_capture_impl
