#pragma once

#include <QPoint>

class QDebug;

namespace text_message_pane_impl {

// A pointer position mapped onto the message list: the item, the position in the list's
// content and in the item's widget, and the text position under it.
class MappedPosition
{
public:
    MappedPosition() = default;
    MappedPosition(int itemIndex, const QPoint &offset, const QPoint &itemWidgetPos, int textPosition);
    MappedPosition(int itemIndex, int offsetX, int offsetY, int itemWidgetPosX, int itemWidgetPosY, int textPosition);

    int itemIndex() const { return m_itemIndex; }
    const QPoint &offset() const { return m_offset; }
    const QPoint &itemWidgetPos() const { return m_itemWidgetPos; }
    int textPosition() const { return m_textPosition; }

    bool isValid() const { return m_itemIndex != -1; }
    bool isBefore(const MappedPosition &other) const;

    friend bool operator==(const MappedPosition &a, const MappedPosition &b)
    {
        return a.m_itemIndex == b.m_itemIndex && a.m_offset == b.m_offset && a.m_itemWidgetPos == b.m_itemWidgetPos
            && a.m_textPosition == b.m_textPosition;
    }
    friend bool operator!=(const MappedPosition &a, const MappedPosition &b) { return !(a == b); }

private:
    int m_itemIndex = -1;
    QPoint m_offset;
    QPoint m_itemWidgetPos;
    int m_textPosition = 0;
};

QDebug operator<<(QDebug debug, const MappedPosition &position);

} // namespace text_message_pane_impl
