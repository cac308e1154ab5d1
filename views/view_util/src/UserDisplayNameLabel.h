#pragma once

#include "widgets/label/MLabel.h"

class Engine;
class EngineEvent;
class ViewContext;

// A user's display name, elided, kept current from the engine's updates of the user.
class UserDisplayNameLabel : public MLabel
{
    Q_OBJECT

public:
    UserDisplayNameLabel(qint64 userId, ViewContext *viewContext, QWidget *parent);

    qint64 userId() const { return m_userId; }

    // An unknown user is logged and leaves the text as it was.
    void updateText();

private slots:
    void onEngineEvent(const EngineEvent &event);

private:
    qint64 m_userId;
    Engine *m_engine;
};
