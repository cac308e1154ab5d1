/*
 * Lays out the category icons in one row and keeps track of which one is active. A click arrives
 * in onCategorySelected() by name and scrolls the icon into view; code selects by index through
 * selectCategory(). Both update m_selectedIndex before they emit categorySelected(), so a slot
 * that calls selectCategory() with the same index returns at once. Changes to icons or spacing end
 * in resizeContent(), because the scroll area does not size the content itself.
 */
#include "impl/EmoticonCategoriesScrollArea.h"

#include "dpi/DpiInfo.h"
#include "impl/EmoticonsCategoryWidget.h"

#include <QHBoxLayout>
#include <QPointingDevice>
#include <QWheelEvent>

namespace emoticons_impl {

EmoticonCategoriesScrollArea::EmoticonCategoriesScrollArea(QWidget *parent)
    : MScrollArea(parent)
{
    // The content keeps the size that resizeContent() gives it, so it can grow wider than the
    // viewport and be scrolled.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const DpiInfo dpi(this);
    m_layout = new QHBoxLayout(widget());
    m_layout->setSpacing(dpi.dipToLogicalX(m_spacingInDip));
    m_layout->setContentsMargins(dpi.dipToLogicalMargins(10, 15));
    m_layout->setAlignment(Qt::AlignLeft);
    // Comes last because it uses m_layout. The size starts at 0, so 24 passes the check for an
    // unchanged value.
    setIconSizeInDip(24);
}

QSize EmoticonCategoriesScrollArea::sizeHint() const
{
    return widget()->sizeHint();
}

QSize EmoticonCategoriesScrollArea::minimumSizeHint() const
{
    return minimumSize();
}

void EmoticonCategoriesScrollArea::resizeContent()
{
    widget()->resize(m_layout->totalSizeHint());
}

void EmoticonCategoriesScrollArea::setIconSizeInDip(int size)
{
    if (size == m_iconSizeInDip)
        return;
    m_iconSizeInDip = size;
    for (EmoticonsCategoryWidget *widget : std::as_const(m_widgets))
        widget->setIconSizeInDip(size);
    resizeContent();
    // Never scrolls vertically: the bar is as high as its content.
    setMinimumSize(DpiInfo(this).dipToLogicalX(size), widget()->height());
}

void EmoticonCategoriesScrollArea::setSpacingInDip(int spacing)
{
    if (spacing == m_spacingInDip)
        return;
    m_spacingInDip = spacing;
    m_layout->setSpacing(DpiInfo(this).dipToLogicalX(spacing));
    resizeContent();
}

void EmoticonCategoriesScrollArea::addEmoticonsCategoryWidget(EmoticonsCategoryWidget *categoryWidget)
{
    // Changing the parent hides a widget, hence the show() below.
    if (categoryWidget->parentWidget() != widget())
        categoryWidget->setParent(widget());
    categoryWidget->setIconSizeInDip(m_iconSizeInDip);
    categoryWidget->setActive(false);
    categoryWidget->show();
    connect(categoryWidget, &EmoticonsCategoryWidget::selected, this,
            &EmoticonCategoriesScrollArea::onCategorySelected, Qt::UniqueConnection);
    m_widgets.append(categoryWidget);
    m_layout->addWidget(categoryWidget);
    resizeContent();
    updateGeometry();
    // The first icon becomes the selection by itself, and the signal is sent during this call, so
    // a receiver has to be connected before icons are added.
    if (m_widgets.size() == 1) {
        m_selectedIndex = 0;
        categoryWidget->setActive(true);
        emit categorySelected(0);
    }
}

void EmoticonCategoriesScrollArea::onCategorySelected(const QString &name)
{
    if (m_widgets.isEmpty()) {
        m_selectedIndex = -1;
        return;
    }
    int index = -1;
    // Goes through all icons without stopping at the match, as the others must be set inactive. A
    // name that matches none leaves the selection at -1 and emits nothing.
    for (int i = 0; i < m_widgets.size(); ++i) {
        EmoticonsCategoryWidget *widget = m_widgets.at(i);
        const bool match = widget->name() == name;
        widget->setActive(match);
        if (match) {
            ensureWidgetVisible(widget, 10, 10);
            index = i;
        }
    }
    m_selectedIndex = index;
    if (index != -1)
        emit categorySelected(index);
}

void EmoticonCategoriesScrollArea::selectCategory(int index)
{
    if (index == m_selectedIndex)
        return;
    // value() gives a null pointer for -1, so having no previous selection needs no check of its
    // own.
    if (EmoticonsCategoryWidget *previous = m_widgets.value(m_selectedIndex))
        previous->setActive(false);
    if (index < 0 || index >= m_widgets.size()) {
        // -1 is the normal way to clear the selection and gives no warning. With 8 icons, index 8
        // warns and then clears it too.
        if (index != -1)
            qWarning() << "Invalid emoticons category index:" << index;
        m_selectedIndex = -1;
        emit categorySelected(-1);
        return;
    }
    m_selectedIndex = index;
    m_widgets.at(index)->setActive(true);
    emit categorySelected(index);
}

void EmoticonCategoriesScrollArea::wheelEvent(QWheelEvent *event)
{
    // Swaps the axes: an angle delta of (0, 120) becomes (120, 0), which the base class passes to
    // the horizontal scroll bar.
    QWheelEvent sideways(event->position(), event->globalPosition(), event->pixelDelta().transposed(),
                         event->angleDelta().transposed(), event->buttons(), event->modifiers(), event->phase(),
                         event->inverted(), event->source(), QPointingDevice::primaryPointingDevice());
    MScrollArea::wheelEvent(&sideways);
    // The base class saw the copy, so the original is accepted here; otherwise a parent could
    // scroll as well.
    event->accept();
}

} // namespace emoticons_impl
