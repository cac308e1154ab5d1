#pragma once

#include "widgets/label/MLabel.h"


class Engine;
class EngineEvent;
class ViewContext;

// A user's profile field, kept current: the job title.
class UserJobTitleLabel : public MLabel
{
    Q_OBJECT

public:
    UserJobTitleLabel(qint64 userId, ViewContext *viewContext, QWidget *parent);

    void updateText();

private:
    void onEngineEvent(const EngineEvent &event);

    qint64 m_userId;
    Engine *m_engine;
};
