#pragma once

#include "widgets/label/MLabel.h"

class Engine;
class EngineEvent;
class User;
class ViewContext;

// One text of a user, elided, kept current from the engine's updates of the user.
class UserFieldLabel : public MLabel
{
    Q_OBJECT

public:
    using TextOfUser = QString (*)(const User &user);

    UserFieldLabel(qint64 userId, ViewContext *viewContext, TextOfUser textOfUser, QWidget *parent);

    qint64 userId() const { return m_userId; }

    // An unknown user is logged and leaves the text as it was.
    void updateText();

private slots:
    void onEngineEvent(const EngineEvent &event);

private:
    qint64 m_userId;
    Engine *m_engine;
    TextOfUser m_textOfUser;
};
