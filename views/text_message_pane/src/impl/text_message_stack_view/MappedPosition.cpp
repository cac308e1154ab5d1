/*
 * Orders and prints pointer positions mapped onto the message list, where item index -1 marks an
 * invalid one.
 */
#include "impl/text_message_stack_view/MappedPosition.h"

#include <QDebug>

namespace text_message_pane_impl {

MappedPosition::MappedPosition(int itemIndex, const QPoint &offset, const QPoint &itemWidgetPos, int textPosition)
    : m_itemIndex(itemIndex)
    , m_offset(offset)
    , m_itemWidgetPos(itemWidgetPos)
    , m_textPosition(textPosition)
{
}

MappedPosition::MappedPosition(int itemIndex, int offsetX, int offsetY, int itemWidgetPosX, int itemWidgetPosY,
                               int textPosition)
    : MappedPosition(itemIndex, QPoint(offsetX, offsetY), QPoint(itemWidgetPosX, itemWidgetPosY), textPosition)
{
}

// Compares the item first and then the text position within it; the pixel fields play no part.
// Item 2 at position 40 comes before item 3 at position 0, while two points on the same character
// have no order, although operator== may tell them apart.
bool MappedPosition::isBefore(const MappedPosition &other) const
{
    return m_itemIndex < other.m_itemIndex
        || (m_itemIndex == other.m_itemIndex && m_textPosition < other.m_textPosition);
}

QDebug operator<<(QDebug debug, const MappedPosition &position)
{
    // Restores the caller's spacing and quoting settings on return.
    const QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "MappedPosition(";
    if (!position.isValid())
        return debug << "invalid)";
    return debug << "itemIndex=" << position.itemIndex() << ", offset=(" << position.offset().x() << ", "
                 << position.offset().y() << "), itemWidgetPos=(" << position.itemWidgetPos().x() << ", "
                 << position.itemWidgetPos().y() << "), textPosition=" << position.textPosition() << ")";
}

} // namespace text_message_pane_impl
