/*
 * Renders the SVG data of an icon as a tag image. The static overloads fetch the icon for a status
 * from the shared resources and go through the same member function, so presence and account icons
 * get equal proportions.
 */
#include "UserPresenceIndicatorDrawer.h"

#include "ViewUtilResources.h"
#include "drawers/TagDrawer.h"
#include "impl/TagSizes.h"

UserPresenceIndicatorDrawer::UserPresenceIndicatorDrawer(const QByteArray &svgData)
    : m_svgData(svgData)
{
}

QImage UserPresenceIndicatorDrawer::createImage(int size, double devicePixelRatio) const
{
    TagDrawer drawer;
    drawer.m_bgColor = QColor();
    drawer.m_svgData = m_svgData;
    // Size 22 at ratio 1.25 is 27.5, cut to 27 pixels; the stroke is then 27 / 18 rounded to 2 and
    // the shadow 27 / 12 rounded to 2.
    view_util_impl::applyTagHeight(view_util_impl::tagHeightInPixels(size, devicePixelRatio), &drawer);
    QImage image = drawer.toImage();
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QImage UserPresenceIndicatorDrawer::createImage(PresenceStatus presenceStatus, int size, double devicePixelRatio)
{
    return UserPresenceIndicatorDrawer(ViewUtilResources::global().presenceStatusIcon(presenceStatus).data())
        .createImage(size, devicePixelRatio);
}

QImage UserPresenceIndicatorDrawer::createImage(UserStatus userStatus, int size, double devicePixelRatio)
{
    return UserPresenceIndicatorDrawer(ViewUtilResources::global().userStatusIcon(userStatus).data())
        .createImage(size, devicePixelRatio);
}
