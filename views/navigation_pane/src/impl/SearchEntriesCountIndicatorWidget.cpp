/*
 * Draws the number of search hits of one room as a tag and sizes the widget to fit it. The count
 * is read from the room's message search each time and not stored here. Search events for the room
 * and palette changes both lead to updateFromSearchEngine, which hides the widget or measures a
 * new image and shows it.
 */
#include "impl/SearchEntriesCountIndicatorWidget.h"

#include "Model.h"
#include "ModelEvents.h"
#include "RoomPool.h"
#include "dpi/DpiInfo.h"
#include "drawers/TagDrawer.h"
#include "palette/MPalette.h"
#include "search/TextMessageSearch.h"

#include <cmath>

namespace navigation_pane_impl {

SearchEntriesCountIndicatorWidget::SearchEntriesCountIndicatorWidget(qint64 roomId, Model *model, QWidget *parent)
    : AbstractIndicatorWidget(parent)
    , m_roomId(roomId)
    , m_model(model)
{
    // The height must be set before the first update, because drawImage derives the tag's size
    // from it.
    setFixedHeight(DpiInfo(this).dipToLogicalY(20));
    connect(model, &Model::modelEvent, this, &SearchEntriesCountIndicatorWidget::onModelEvent);
    // The tag's text and stroke take their colour from the palette, so a palette change needs a
    // new drawing.
    connect(MPalette::instance(this), &MPalette::changed, this, &SearchEntriesCountIndicatorWidget::updateFromSearchEngine);
    updateFromSearchEngine();
}

qint64 SearchEntriesCountIndicatorWidget::hitCount() const
{
    return m_model->roomPool()->getOrCreateCRoom(m_roomId)->textMessageSearch()->searchResultsCount();
}

void SearchEntriesCountIndicatorWidget::updateFromSearchEngine()
{
    if (hitCount() == 0) {
        hide();
        return;
    }
    refresh();
    // The width follows the tag; draw it now to know it.
    const QImage image = drawImage();
    // The image is measured in device pixels and the widget in logical ones: 45 pixels at a ratio
    // of 1.5 give a width of 30.
    if (!image.isNull())
        setFixedWidth(int(std::lround(image.width() / image.devicePixelRatio())));
    show();
}

void SearchEntriesCountIndicatorWidget::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::TextMessageSearchChanged
        && static_cast<const TextMessageSearchChangedModelEvent &>(event).roomId() == m_roomId)
        updateFromSearchEngine();
}

QImage SearchEntriesCountIndicatorWidget::drawImage() const
{
    const qint64 count = hitCount();
    if (count == 0)
        return QImage();
    const double ratio = devicePixelRatioF();
    const QColor color = MPalette::instance(this)->highlightSearch(false);
    TagDrawer drawer;
    // The tag is drawn at device resolution to stay sharp: a height of 20 at a ratio of 1.5 gives
    // 30 pixels. Setting the ratio on the image afterwards brings it back to its logical size.
    drawer.setHeight(int(std::lround(height() * ratio)));
    drawer.m_bgColor = Qt::transparent;
    drawer.setText(QString::number(count));
    drawer.setTextColor(color);
    drawer.m_strokeColor = color;
    drawer.setStrokeSize(1);
    drawer.setShadowSize(1);
    QImage image = drawer.toImage();
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace navigation_pane_impl
