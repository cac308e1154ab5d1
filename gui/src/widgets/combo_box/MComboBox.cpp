/*
 * Gives a combo box's popup list the toolkit's scroll bars and a delegate that recolours items on
 * each paint. The delegate reads the focus setting back from its combo box, so a changed setting
 * only needs a repaint.
 */
#include "widgets/combo_box/MComboBox.h"

#include "palette/MPalette.h"
#include "widgets/common/MScrollBar.h"

#include <QAbstractItemView>

MComboBoxDelegate::MComboBoxDelegate(MComboBox *comboBox, QObject *parent)
    : QItemDelegate(parent)
    , m_comboBox(comboBox)
{
}

void MComboBoxDelegate::setupStyleOption(QStyleOptionViewItem *option, const QModelIndex &) const
{
    option->palette = MPalette::instance(m_comboBox)->qpalette();
}

void MComboBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The option arrives const, so the palette goes into a copy that QItemDelegate then paints
    // from.
    QStyleOptionViewItem copy = option;
    setupStyleOption(&copy, index);
    QItemDelegate::paint(painter, copy, index);
}

void MComboBoxDelegate::drawFocus(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect) const
{
    if (m_comboBox->drawItemFocusRect())
        QItemDelegate::drawFocus(painter, option, rect);
}

MComboBox::MComboBox(QWidget *parent)
    : QComboBox(parent)
{
    QAbstractItemView *list = view();
    list->setVerticalScrollBar(new MScrollBar(Qt::Vertical, list));
    list->setHorizontalScrollBar(new MScrollBar(Qt::Horizontal, list));
    // The combo box is also the delegate's parent, so the raw pointer kept there stays valid.
    setItemDelegate(new MComboBoxDelegate(this, this));
}

void MComboBox::setDrawItemFocusRect(bool draw)
{
    if (draw == m_drawItemFocusRect)
        return;
    m_drawItemFocusRect = draw;
    view()->viewport()->update();
    update();
}
