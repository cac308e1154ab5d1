#pragma once

#include <QObject>

class ViewContext;
class VoipHandler;

// Keeps the profile's voice engine running exactly while my user listens or talks over
// the intercom, configured from the profile's audio settings. Works from signals alone.
class VoipConfigurator : public QObject
{
public:
    using QObject::QObject;
    ~VoipConfigurator() override = default;

    static VoipConfigurator *createImpl(VoipHandler *voipHandler, ViewContext *viewContext, QObject *parent);
};
