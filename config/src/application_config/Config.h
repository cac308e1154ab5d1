#pragma once

#include "application_config/ApplicationConfig.h"

// The application configuration with the program's own sections registered: six
// common and eleven per profile.
class Config : public ApplicationConfig
{
public:
    explicit Config(QObject *parent);

    // Created on first use as a child of the application object, and gone with it
    // (null then).
    static Config *global();
};
