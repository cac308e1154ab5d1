/*
 * Puts the row of filter previews into a strip that scrolls sideways, and hides the previews while
 * there is no original picture. The previews belong to the content widget, to which the lookups
 * are forwarded; this class itself reacts only to the picture appearing, changing or going.
 */
#include "impl/FiltersView.h"

#include "impl/FiltersViewWidget.h"
#include "impl/model/Model.h"
#include "impl/model/PictureModel.h"

#include "widgets/common/MScrollArea.h"
#include "widgets/common/MScrollBar.h"

#include <QHBoxLayout>

namespace entity_picture_editor_impl {

FiltersView::FiltersView(Model *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    // With a fixed vertical policy the strip is exactly as high as sizeHint() says, whatever spare
    // height the column has.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_content = new FiltersViewWidget(model, nullptr);
    m_scrollArea = new MScrollArea(m_content, this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    auto *bar = new MScrollBar(Qt::Horizontal, m_scrollArea);
    bar->setHandleColor(Qt::white);
    bar->setHandleOpacity(0.45);
    m_scrollArea->setHorizontalScrollBar(bar);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setOvershootPolicy(false, false);
    // Sets the state for a picture that may already be loaded, since the constructor connects to
    // the model's events further down.
    updateScrollArea();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_scrollArea);
    connect(m_model, &Model::modelEvent, this, &FiltersView::onModelEvent);
}

QSize FiltersView::sizeHint() const
{
    // Taken from the content, not the scroll area, so the height follows what the previews need.
    return m_content->sizeHint();
}

bool FiltersView::hasHeightForWidth() const
{
    return false;
}

const QList<FilterWidget *> &FiltersView::filtersWidgets() const
{
    return m_content->filterWidgets();
}

FilterWidget *FiltersView::getFilterViewByFilterId(const FilterId &filterId) const
{
    return m_content->getFilterViewByFilterId(filterId);
}

void FiltersView::updateScrollArea()
{
    const bool hasPicture = !m_model->pictureModel()->originalPicture().isNull();
    QWidget *viewport = m_scrollArea->viewport();
    QPalette palette = viewport->palette();
    // Without a picture the strip is black at about half opacity (128 of 255), so what lies behind
    // shows through; with one it is solid.
    palette.setColor(QPalette::All, QPalette::Window, hasPicture ? QColor(0, 0, 0) : QColor(0, 0, 0, 128));
    viewport->setPalette(palette);
    viewport->setAutoFillBackground(true);
    // Hides the content alone; the strip itself keeps its place.
    m_content->setVisible(hasPicture);
}

void FiltersView::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::OriginalPictureChanged)
        updateScrollArea();
}

} // namespace entity_picture_editor_impl
