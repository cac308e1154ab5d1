/*
 * Passes a fixed letter and colours to roleTagImage, the third argument being an invalid QColor.
 */
#include "ModeratorRoleIndicatorDrawer.h"

#include "impl/RoleTag.h"

QImage ModeratorRoleIndicatorDrawer::createImage(int size, double devicePixelRatio) const
{
    return view_util_impl::roleTagImage(QStringLiteral("M"), QColor(0x002898), QColor(), size, devicePixelRatio);
}
