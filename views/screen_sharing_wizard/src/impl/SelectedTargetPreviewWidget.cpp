/*
 * Shows the model's selected target as a live preview above a short label. Model changes flow into
 * the preview and label, while a new rectangle from the region frame flows the other way, into the
 * model, whose change signal then brings it back here. During a drag or resize of the frame,
 * painting of the preview is suspended. The preview is null whenever it was created for an invalid
 * target, so its users check it first.
 */
#include "impl/SelectedTargetPreviewWidget.h"

#include "ScreenCaptureTargetPreviewWidget.h"
#include "ScreenSharingControl.h"
#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "impl/WizardModel.h"
#include "palette/MPalette.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>
#include <QPainter>

namespace screen_sharing_wizard_impl {

SelectedTargetPreviewWidget::SelectedTargetPreviewWidget(WizardModel *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_infoLabel(new MLabel(this))
{
    m_infoLabel->setTextElidingEnabled(true);
    // Promises Qt that paintEvent() covers the whole widget, so Qt doesn't erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    createPreview();
    relayout();
    connect(m_model, &WizardModel::selectedCaptureTargetChanged, this,
            &SelectedTargetPreviewWidget::onSelectedCaptureTargetChanged);
    ScreenSharingControl *control = m_model->screenSharingControl();
    connect(control, &ScreenSharingControl::controlCaptureRectChanged, this,
            &SelectedTargetPreviewWidget::onControlCaptureRectChanged);
    connect(control, &ScreenSharingControl::draggingOrResizingStateChanged, this,
            &SelectedTargetPreviewWidget::onControlDraggingOrResizingStateChanged);
    // The signal only reports later changes; this call brings the label in line with a target
    // chosen before construction.
    onSelectedCaptureTargetChanged();
}

// Overwrites m_preview without deleting the old one, so a caller that replaces a preview must
// delete it first.
void SelectedTargetPreviewWidget::createPreview()
{
    const ScreenCaptureTarget &target = m_model->selectedCaptureTarget();
    if (!target.isValid()) {
        m_preview = nullptr;
        return;
    }
    m_preview = ScreenCaptureTargetPreviewWidget::createImpl(target, this);
    m_preview->setTargetTitlesEnabled(false);
    m_preview->setPreviewSizeHintInDip(QSize(300, 200));
}

void SelectedTargetPreviewWidget::relayout()
{
    // A widget takes no second layout while it has one. Deleting the layout leaves the preview and
    // label alive, and they are placed again below.
    delete layout();
    const DpiInfo dpi(this);
    auto *column = new QVBoxLayout(this);
    const int margin = dpi.dipToLogicalY(5);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(margin);
    if (m_preview)
        column->addWidget(m_preview, 1, Qt::AlignCenter);
    column->addWidget(m_infoLabel, 0);
}

void SelectedTargetPreviewWidget::onSelectedCaptureTargetChanged()
{
    const ScreenCaptureTarget &target = m_model->selectedCaptureTarget();
    if (m_preview && target.type() == ScreenCaptureTarget::DesktopSubRect) {
        if (!m_model->screenSharingControl()->isInDraggingOrResizingState())
            m_preview->updateDesktopSubRectCaptureTarget(target);
        updateInfoLabelText();
        return;
    }
    // createPreview() resets the pointer right after this, to a new preview or to null, so it
    // doesn't dangle.
    delete m_preview;
    createPreview();
    // A child created after its parent became visible stays hidden until it is shown explicitly.
    if (m_preview)
        m_preview->show();
    relayout();
    updateInfoLabelText();
    updateGeometry();
    update();
}

void SelectedTargetPreviewWidget::updateInfoLabelText()
{
    const ScreenCaptureTarget &target = m_model->selectedCaptureTarget();
    QString text;
    switch (target.type()) {
    case ScreenCaptureTarget::Window:
    case ScreenCaptureTarget::Screen:
        text = target.description();
        break;
    case ScreenCaptureTarget::DesktopSubRect:
        text = Msg::desktop_region();
        break;
    // Other types leave the text empty, which hides the label and clears the tooltip.
    default:
        break;
    }
    m_infoLabel->setText(text);
    m_infoLabel->setVisible(!text.isEmpty());
    // A window title is outside text: never rich.
    setToolTip(text.isEmpty() ? QString() : QStringLiteral("<qt>%1</qt>").arg(text.toHtmlEscaped()));
}

void SelectedTargetPreviewWidget::onControlCaptureRectChanged(const QRect &rect)
{
    // The preview isn't touched here; it is updated through the model's change signal.
    m_model->setSelectedCaptureTarget(ScreenCaptureTarget(rect));
}

void SelectedTargetPreviewWidget::onControlDraggingOrResizingStateChanged(bool isDraggingOrResizing)
{
    if (m_preview)
        m_preview->setUpdatesEnabled(!isDraggingOrResizing);
}

// Keeps a long window title from widening the widget, since the label can elide it. With 5 pixel
// margins, a 500 wide label and a 300 wide preview, the layout asks for 510; the excess of 200 is
// taken off, leaving 310, the preview plus its margins.
QSize SelectedTargetPreviewWidget::sizeHint() const
{
    QSize hint = layout() ? layout()->sizeHint() : QSize();
    // isVisibleTo() also works before the widget itself is on screen, when isVisible() would be
    // false.
    if (m_preview && m_infoLabel->isVisibleTo(this)) {
        const int excess = m_infoLabel->sizeHint().width() - m_preview->sizeHint().width();
        if (excess > 0)
            hint.setWidth(hint.width() - excess);
    }
    return hint;
}

QSize SelectedTargetPreviewWidget::minimumSizeHint() const
{
    return QSize(0, 0);
}

void SelectedTargetPreviewWidget::paintEvent(QPaintEvent *)
{
    const QColor &background = MPalette::instance(this)->bg(0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // An opaque colour can replace the old pixels outright, with no blending.
    if (background.alpha() == 255)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), background);
}

} // namespace screen_sharing_wizard_impl
