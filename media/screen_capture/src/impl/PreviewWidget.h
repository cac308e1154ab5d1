#pragma once

#include "impl/PreviewWidgetBase.h"
#include "impl/Screenshot.h"

class MLabel;

namespace screen_capture_impl {

class FrameView;
class ScreenshotGeneratorBase;

// A preview over a frame generator of its own, which captures only while the preview
// is shown.
class PreviewWidget : public PreviewWidgetBase
{
    Q_OBJECT
public:
    // Takes the generator (may be null: the preview then stays black).
    PreviewWidget(const ScreenCaptureTarget &target, ScreenshotGeneratorBase *generator, bool standalone,
                  QWidget *parent);

    ScreenCaptureTarget captureTarget() const override;
    void updateDesktopSubRectCaptureTarget(const ScreenCaptureTarget &target) override;
    void setTargetTitlesEnabled(bool enabled) override;
    void setPreviewSizeHintInDip(const QSize &size) override;
    void setActive(bool active) override;

    ScreenshotGeneratorBase *generator() const { return m_generator; }
    FrameView *frameView() const { return m_frameView; }

private slots:
    void onScreenshotReady(const screen_capture_impl::Screenshot &screenshot);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    ScreenCaptureTarget m_target;
    ScreenshotGeneratorBase *m_generator;
    MLabel *m_title;
    FrameView *m_frameView;
};

} // namespace screen_capture_impl
