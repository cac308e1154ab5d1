#pragma once

#include "widgets/label/MLabel.h"

#include <QUrl>

class Engine;
class EngineEvent;
class ViewContext;

// A user's profile field, kept current: all phone numbers; a click dials the first one
// through the desktop.
class UserPhoneNumberLabel : public MLabel
{
    Q_OBJECT

public:
    UserPhoneNumberLabel(qint64 userId, ViewContext *viewContext, QWidget *parent);

    void updateText();

    // The link a click opens for this text; empty when the text gives none.
    static QUrl linkForText(const QString &text);
    void onClicked();

private:
    void onEngineEvent(const EngineEvent &event);

    qint64 m_userId;
    Engine *m_engine;
};
