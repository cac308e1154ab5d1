#pragma once

#include "PresenceStatus.h"
#include "UserStatus.h"

#include <QByteArray>
#include <QImage>

// A status icon as a pill-shaped tag without background colour, with a white stroke of a
// eighteenth and a shadow of a twelfth of its height. Reentrant.
class UserPresenceIndicatorDrawer
{
public:
    explicit UserPresenceIndicatorDrawer(const QByteArray &svgData);

    // The tag floor(size x ratio) device pixels high, with the ratio set on the image.
    QImage createImage(int size, double devicePixelRatio) const;
    static QImage createImage(PresenceStatus presenceStatus, int size, double devicePixelRatio);
    static QImage createImage(UserStatus userStatus, int size, double devicePixelRatio);

private:
    QByteArray m_svgData;
};
