/*
 * Keeps the selection flag and paints the frame from it, leaves the picture and setActive() to the
 * subclass, and sends clicks and errors with the widget as argument so that one slot can serve
 * many previews.
 */
#pragma once

#include "ScreenCaptureTargetPreviewWidget.h"

namespace screen_capture_impl {

// A preview, standalone or a selectable cell of the grid (framed, clickable).
class PreviewWidgetBase : public ScreenCaptureTargetPreviewWidget
{
    Q_OBJECT
public:
    PreviewWidgetBase(bool standalone, QWidget *parent);

    // Ignored here; PreviewWidget overrides it to move the grabbed region.
    void updateDesktopSubRectCaptureTarget(const ScreenCaptureTarget &) override {}
    virtual void setActive(bool active) = 0;

    bool isStandalone() const { return m_standalone; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    static PreviewWidgetBase *create(const ScreenCaptureTarget &target, bool standalone, QWidget *parent);

public slots:
    void onErrorOccured(int error, const QString &message);

signals:
    void clicked(screen_capture_impl::PreviewWidgetBase *self);
    void errorOccured(screen_capture_impl::PreviewWidgetBase *self);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Fixed at construction, because the click watcher is installed there or not at all.
    const bool m_standalone;
    bool m_selected = false;
};

} // namespace screen_capture_impl

Q_DECLARE_METATYPE(screen_capture_impl::PreviewWidgetBase *)
