/*
 * Keeps several emoticon grids in one scroll area with at most one of them shown. Grids are sized
 * by hand: the width comes from the viewport, the height from the grid's own heightForWidth(), and
 * the content widget takes the size of the current grid so that the scroll range fits it.
 */
#include "impl/EmoticonListScrollArea.h"

#include "impl/EmoticonListWidget.h"

#include <QResizeEvent>
#include <QScrollBar>

namespace emoticons_impl {

EmoticonListScrollArea::EmoticonListScrollArea(QWidget *parent)
    : MScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
}

void EmoticonListScrollArea::addEmoticonsListWidget(EmoticonListWidget *listWidget)
{
    if (listWidget->parentWidget() != widget())
        listWidget->setParent(widget());
    const int width = viewport()->width();
    listWidget->resize(width, listWidget->heightForWidth(width));
    listWidget->hide();
    m_widgets.append(listWidget);
    // m_currentIndex is still -1 for the first grid, so this call passes the equality check and
    // shows it.
    if (m_widgets.size() == 1)
        setCurrentIndex(0);
}

int EmoticonListScrollArea::emoticonsSize() const
{
    return m_widgets.isEmpty() ? 24 : m_widgets.first()->emoticonSize();
}

int EmoticonListScrollArea::spacing() const
{
    return m_widgets.isEmpty() ? 5 : m_widgets.first()->spacing();
}

void EmoticonListScrollArea::setCurrentIndex(int index)
{
    if (index == m_currentIndex)
        return;
    // value() yields null for -1, so nothing is hidden when no grid is current.
    if (EmoticonListWidget *current = m_widgets.value(m_currentIndex))
        current->hide();
    if (index < 0 || index >= m_widgets.size()) {
        if (index != -1)
            qWarning() << "Invalid index for emoticons list widget:" << index;
        widget()->resize(0, 0);
        m_currentIndex = -1;
        return;
    }
    m_currentIndex = index;
    EmoticonListWidget *list = m_widgets.at(index);
    list->show();
    widget()->resize(list->size());
    verticalScrollBar()->setValue(0);
}

void EmoticonListScrollArea::resizeEvent(QResizeEvent *event)
{
    MScrollArea::resizeEvent(event);
    const int width = event->size().width();
    // Hidden grids are resized too, so setCurrentIndex() can use list->size() as it stands.
    for (int i = 0; i < m_widgets.size(); ++i) {
        EmoticonListWidget *list = m_widgets.at(i);
        list->resize(width, list->heightForWidth(width));
        if (i == m_currentIndex)
            widget()->resize(list->size());
    }
}

} // namespace emoticons_impl
