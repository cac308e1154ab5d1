#pragma once

#include <QObject>

class ModelEvent;
class ViewContext;

// Opens a room's call wizard when someone starts calling me there, and again when an
// incoming call of the room is accepted, wherever that happened. One per profile.
class IncomingCallWizardOpener : public QObject
{
    Q_OBJECT

public:
    IncomingCallWizardOpener(ViewContext *viewContext, QObject *parent);

private:
    void onModelEvent(const ModelEvent &event);

    ViewContext *m_viewContext;
};
