/*
 * Gives a layout a fixed square cell for one emoticon. The hint, minimum and maximum agree, so the
 * layout cannot stretch or shrink it; setGeometry just records the place for whoever paints.
 */
#include "impl/message_actions/EmoticonLayoutItem.h"

#include "dpi/DpiInfo.h"

#include <QWidget>

namespace text_message_widget_impl {

namespace {
constexpr int CellDip = 40;
}

EmoticonLayoutItem::EmoticonLayoutItem(const Emoticon *emoticon, QWidget *widget)
    : QLayoutItem(Qt::AlignLeft | Qt::AlignVCenter)
    , m_widget(widget)
    , m_emoticon(emoticon)
{
}

QSize EmoticonLayoutItem::sizeHint() const
{
    return DpiInfo(m_widget).dipToLogical(QSize(CellDip, CellDip));
}

QSize EmoticonLayoutItem::minimumSize() const
{
    return sizeHint();
}

QSize EmoticonLayoutItem::maximumSize() const
{
    return sizeHint();
}

Qt::Orientations EmoticonLayoutItem::expandingDirections() const
{
    return {};
}

void EmoticonLayoutItem::setGeometry(const QRect &rect)
{
    m_geometry = rect;
}

QRect EmoticonLayoutItem::geometry() const
{
    return m_geometry;
}

bool EmoticonLayoutItem::isEmpty() const
{
    // An empty item would get no space in the layout; the cell keeps its place even before its
    // image arrives.
    return false;
}

void EmoticonLayoutItem::setImage(const QImage &image)
{
    m_image = image;
    m_imageState = ImagePresent;
}

} // namespace text_message_widget_impl
