/*
 * Supplies what previews have in common: clicks, selection, the painted frame and error reporting.
 * A selection change schedules a repaint, and paintEvent() picks colour and width from the flag.
 * The factory creates the generator first and hands it to the preview even when it is null.
 */
#include "impl/PreviewWidgetBase.h"

#include "dpi/DpiInfo.h"
#include "impl/PreviewWidget.h"
#include "impl/ScreenshotGeneratorBase.h"
#include "palette/MPalette.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QDebug>
#include <QPainter>

namespace screen_capture_impl {

namespace {

// Registration at static initialisation lets the pointer type pass through queued connections.
const int s_previewMetaType = qRegisterMetaType<PreviewWidgetBase *>();

} // namespace

PreviewWidgetBase::PreviewWidgetBase(bool standalone, QWidget *parent)
    : ScreenCaptureTargetPreviewWidget(parent)
    , m_standalone(standalone)
{
    if (!standalone) {
        auto *watcher = new MouseClickWatcher(this);
        connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, [this] { emit clicked(this); });
    }
    setContentsMargins(DpiInfo(this).dipToLogicalMargins(4));
}

void PreviewWidgetBase::setSelected(bool selected)
{
    // Without a change there is no repaint, so the grid can set the flag on every cell at each
    // click.
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

PreviewWidgetBase *PreviewWidgetBase::create(const ScreenCaptureTarget &target, bool standalone, QWidget *parent)
{
    ScreenshotGeneratorBase *generator = ScreenshotGeneratorBase::createForCaptureTarget(target, nullptr);
    // Callers pass capturable targets only; a preview of anything else stays black.
    if (!generator)
        qCritical() << "Unsupported preview capture target" << target;
    return new PreviewWidget(target, generator, standalone, parent);
}

void PreviewWidgetBase::onErrorOccured(int error, const QString &message)
{
    qCritical().nospace() << "Error occured in " << objectName() << ": " << error << ", " << message;
    // In a grid this leads to the preview being hidden and scheduled for deletion.
    emit errorOccured(this);
}

void PreviewWidgetBase::paintEvent(QPaintEvent *event)
{
    ScreenCaptureTargetPreviewWidget::paintEvent(event);
    if (m_standalone)
        return;
    const DpiInfo dpi(this);
    const double w = dpi.dipToLogicalX(m_selected ? 2.0 : 1.0);
    const MPalette *palette = MPalette::instance(this);
    QPen pen(m_selected ? palette->accent() : palette->frame(), w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    QPainter painter(this);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Half the pen falls outside the rectangle, hence the inset by w / 2: at width 100 and w 2 it
    // runs from 1 to 98.5 and the stroke covers 0 to 99.5.
    painter.drawRect(QRectF(w / 2, w / 2, width() - w - 0.5, height() - w - 0.5));
}

} // namespace screen_capture_impl
