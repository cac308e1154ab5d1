#pragma once

#include <QtGlobal>

class Model;
class User;

class ModelUtil
{
public:
    ModelUtil() = delete;

    // Whether my user talks to any room over the intercom.
    static bool isTalkToAnyRoomEnabled(Model *model);
    // The other member of a private room of mine; null (logged) when there is no single one.
    static User privateRoomPeer(qint64 roomId, Model *model);
};
