/*
 * Leaves the drawing to the shared roleTagImage() and supplies the letter and the two colours.
 */
#include "AdminRoleIndicatorDrawer.h"

#include "impl/RoleTag.h"

QImage AdminRoleIndicatorDrawer::createImage(int size, double devicePixelRatio) const
{
    return view_util_impl::roleTagImage(QStringLiteral("A"), QColor(0x325400), QColor(0xA3FF49), size,
                                        devicePixelRatio);
}
