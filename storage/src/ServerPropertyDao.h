#pragma once

#include "ServerProperty.h"
#include "ServerPropertyType.h"

class ServerPropertyDao
{
public:
    virtual ~ServerPropertyDao() {}

    virtual void insertOrReplaceServerProperty(const ServerProperty &serverProperty) = 0;
    // The null ServerProperty when the type was never stored.
    virtual ServerProperty findServerPropertyByServerPropertyType(const ServerPropertyType &type) = 0;
};
