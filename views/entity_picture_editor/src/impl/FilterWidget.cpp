/*
 * Paints one filter's preview straight from the filters model and keeps no copy of the image or of
 * the selection. A click only changes the current filter in the model; the frame moves when the
 * resulting event makes the previews repaint.
 */
#include "impl/FilterWidget.h"

#include "impl/model/FilterModel.h"
#include "impl/model/FiltersModel.h"
#include "impl/model/Model.h"

#include "dpi/DpiInfo.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QPainter>

namespace entity_picture_editor_impl {

FilterWidget::FilterWidget(Model *model, const FilterId &filterId, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_filterId(filterId)
{
    // Qt no longer clears the background, so paintEvent has to cover the whole widget in each
    // case: black without an image, the stretched image otherwise.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(DpiInfo(this).dipToLogicalSize(80));
    setCursor(Qt::PointingHandCursor);
    connect(m_model, &Model::modelEvent, this, &FilterWidget::onModelEvent);
    auto *watcher = new MouseClickWatcher(this);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &FilterWidget::onMouseLeftButtonClicked);
}

void FilterWidget::onModelEvent(const ModelEvent &event)
{
    // A change of the current filter repaints every preview, since the old one must lose its frame
    // and the new one gain it. An image change concerns its own preview alone, and the type is
    // tested first because the cast is valid for that event only.
    if (event.type() == ModelEventType::CurrentFilterChanged
        || (event.type() == ModelEventType::FilterImageChanged
            && static_cast<const FilterImageChangedModelEvent &>(event).filterId == m_filterId))
        update();
}

void FilterWidget::onMouseLeftButtonClicked(const MouseClickWatcherEvent &)
{
    m_model->filtersModel()->setCurrentFilter(m_filterId);
}

void FilterWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage &image = m_model->filtersModel()->getFilterModelByFilterEnum(m_filterId)->image();
    if (image.isNull()) {
        painter.fillRect(rect(), Qt::black);
        // Leaves before the frame is drawn, so even the current filter shows none until it has an
        // image.
        return;
    }
    painter.drawImage(QRectF(0, 0, width(), height()), image);
    if (m_model->filtersModel()->currentFilter() != m_filterId)
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    const double lineWidth = DpiInfo(this).dipToLogicalX(2.0) / devicePixelRatioF();
    painter.setPen(QPen(Qt::white, lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the outline, so the rectangle is inset by half its width. With a line
    // of 2 in a widget 80 wide, the outline runs from 1 to 79 and the stroke fills 0 to 2 and 78
    // to 80.
    painter.drawRect(QRectF(lineWidth / 2, lineWidth / 2, width() - lineWidth, height() - lineWidth));
}

} // namespace entity_picture_editor_impl
