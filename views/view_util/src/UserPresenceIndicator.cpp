/*
 * Offers a followed user's status icon through the indicator interface. A changed icon triggers
 * the inherited refresh, and drawImage renders whatever icon is current at that moment.
 */
#include "UserPresenceIndicator.h"

#include "UserPresenceIcon.h"
#include "UserPresenceIndicatorDrawer.h"

UserPresenceIndicator *UserPresenceIndicator::createForMyUser(Model *model, QObject *parent)
{
    return new UserPresenceIndicator(-1, model, parent);
}

UserPresenceIndicator *UserPresenceIndicator::createForNotMyUser(qint64 userId, Model *model, QObject *parent)
{
    return new UserPresenceIndicator(userId, model, parent);
}

UserPresenceIndicator::UserPresenceIndicator(qint64 userId, Model *model, QObject *parent)
    : AbstractIndicator(parent)
    , m_userPresenceIcon(new UserPresenceIcon(userId, model, this))
{
    connect(m_userPresenceIcon, &UserPresenceIcon::changed, this, &AbstractIndicator::refresh);
    // The icon object made its first choice in its own constructor, before the connection above
    // existed, so the first refresh has to be called here.
    refresh();
}

QImage UserPresenceIndicator::drawImage(const QSize &deviceSize, const DpiInfo &dpiInfo) const
{
    // The tag has a single size, so the smaller side decides: 32 x 20 gives 20.
    const int side = qMin(deviceSize.width(), deviceSize.height());
    return UserPresenceIndicatorDrawer(m_userPresenceIcon->icon().data()).createImage(side, dpiInfo.m_devicePixelRatio);
}
