/*
 * Reports Web as the fixed channel and maps channel values to names; a value outside the enum
 * falls past the switch, is logged and gives a null string.
 */
#include "misc/DistributionChannel.h"

#include <QDebug>

DistributionChannel::ChannelType DistributionChannel::channelType()
{
    static const ChannelType type = Web;
    return type;
}

QString DistributionChannel::channelName()
{
    const ChannelType type = channelType();
    switch (type) {
    case Web: return QStringLiteral("Web");
    case AppStore: return QStringLiteral("AppStore");
    case GooglePlay: return QStringLiteral("GooglePlay");
    }
    qCritical().nospace() << "Unprocessed DistributionChannel::ChannelType: " << int(type);
    return QString();
}
