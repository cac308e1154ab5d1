#pragma once

#include "internationalization/Tr.h"

#include <QStringList>

// What the global actions need of the application and its main window.
class GlobalActionsNeeds
{
public:
    virtual ~GlobalActionsNeeds() = default;

    // Sets and stores the display language, then rebuilds the main window.
    virtual void setDisplayLanguage(Tr::LanguageId languageId) = 0;
    // Starts the program anew with the arguments (and "--is-self-restart"), and quits.
    virtual void doSelfRestart(const QStringList &arguments) = 0;
    // Drops the in-memory copies of every open profile's storage cache.
    virtual void clearStorageCaches() = 0;
};
