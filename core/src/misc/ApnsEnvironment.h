#pragma once

// The Apple push notification environment the client declares; fixed at build time.
class ApnsEnvironment
{
public:
    enum Type {
        Production = 0,
        Development = 1,
    };

    ApnsEnvironment() = delete;

    static Type type() { return Production; }
    static bool isProduction() { return type() == Production; }
    static bool isDevelopment() { return type() == Development; }
};
