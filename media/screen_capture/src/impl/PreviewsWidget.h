/*
 * Offers a set of capture targets for selection, at most one at a time, and reports changes
 * through the inherited captureTargetSelected signal.
 */
#pragma once

#include "ScreenCaptureTargetsPreviewWidget.h"

class HorizontalFlowLayout;

namespace screen_capture_impl {

class PreviewWidgetBase;

// The grid of previews; the flow layout is its only list of them.
class PreviewsWidget : public ScreenCaptureTargetsPreviewWidget
{
    Q_OBJECT
public:
    // Targets that are excluded windows of this program get no preview.
    PreviewsWidget(const QList<ScreenCaptureTarget> &targets, QWidget *parent);

    static PreviewsWidget *create(const QList<ScreenCaptureTarget::Type> &types, QWidget *parent);
    static PreviewsWidget *create(const QList<ScreenCaptureTarget> &targets, QWidget *parent);

    // Returns a default-constructed target when nothing is selected.
    ScreenCaptureTarget selectedCaptureTarget() const override;
    // Collected from the existing previews, so it can be shorter than the list given to the
    // constructor.
    QList<ScreenCaptureTarget> captureTargets() const override;
    void selectCaptureTarget(const ScreenCaptureTarget &target) override;
    void clearSelectedTarget() override;
    void setTargetTitlesEnabled(bool enabled) override;
    void setPreviewSizeInDip(const QSize &size) override;

    QList<PreviewWidgetBase *> previews() const;

private slots:
    void onPreviewClicked(screen_capture_impl::PreviewWidgetBase *preview);
    void onPreviewError(screen_capture_impl::PreviewWidgetBase *preview);

private:
    HorizontalFlowLayout *m_layout;
};

} // namespace screen_capture_impl
