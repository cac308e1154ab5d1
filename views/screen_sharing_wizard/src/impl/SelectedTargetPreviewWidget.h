#pragma once

#include <QWidget>

class MLabel;
class ScreenCaptureTargetPreviewWidget;

namespace screen_sharing_wizard_impl {

class WizardModel;

// A live preview of the model's selected target with a one-line description; keeps the
// model's target in step with the desktop-region frame.
class SelectedTargetPreviewWidget : public QWidget
{
    Q_OBJECT

public:
    SelectedTargetPreviewWidget(WizardModel *model, QWidget *parent);

    ScreenCaptureTargetPreviewWidget *preview() const { return m_preview; }
    MLabel *infoLabel() const { return m_infoLabel; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void onSelectedCaptureTargetChanged();
    void onControlCaptureRectChanged(const QRect &rect);
    void onControlDraggingOrResizingStateChanged(bool isDraggingOrResizing);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void createPreview();
    void relayout();
    void updateInfoLabelText();

    WizardModel *m_model;
    ScreenCaptureTargetPreviewWidget *m_preview = nullptr;
    MLabel *m_infoLabel;
};

} // namespace screen_sharing_wizard_impl
