#pragma once

#include <QString>

// How this build is distributed; fixed at build time.
class DistributionChannel
{
public:
    enum ChannelType {
        Web = 0,
        AppStore = 1,
        GooglePlay = 2,
    };

    DistributionChannel() = delete;

    static ChannelType channelType();
    // "Web", "AppStore" or "GooglePlay".
    static QString channelName();
    static bool isWeb() { return channelType() == Web; }
    static bool isAppStore() { return channelType() == AppStore; }
    static bool isGooglePlay() { return channelType() == GooglePlay; }
};
