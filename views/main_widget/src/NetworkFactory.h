#pragma once

class Network;
class Profile;
class QObject;

// The network of a profile, answering its needs from the profile's sections.
class NetworkFactory
{
public:
    static Network *createNetwork(Profile *profile, QObject *parent);
};
