/*
 * Supplies the fixed look of the clear button, so that it sits in the field like a bare icon.
 */
#include "impl/SearchTextLineEditToolBarBtnStyle.h"

#include <QMargins>
#include <QSize>

namespace search_view_kit_impl {

SearchTextLineEditToolBarBtnStyle::SearchTextLineEditToolBarBtnStyle(QObject *parent)
    : MButtonStyleRound(parent)
{
}

QColor SearchTextLineEditToolBarBtnStyle::bgColor(const MButton *) const
{
    return QColor(Qt::transparent);
}

// The same 16 by 16 dip as the progress spinner beside it.
QSize SearchTextLineEditToolBarBtnStyle::iconSizeInDip() const
{
    return QSize(16, 16);
}

QMargins SearchTextLineEditToolBarBtnStyle::paddingInDip() const
{
    return QMargins(0, 0, 0, 0);
}

} // namespace search_view_kit_impl
