#pragma once

#include "svg_icon/SvgIcon.h"

#include <QObject>

class EngineEvent;
class Model;
class ModelEvent;

// Which status icon applies to one user (or to my own user, whoever that is at the
// moment): the account status of a suspended or deleting user, else the presence.
class UserPresenceIcon : public QObject
{
    Q_OBJECT

public:
    // User id -1 follows my own user.
    UserPresenceIcon(qint64 userId, Model *model, QObject *parent);

    const SvgIcon &icon() const { return m_icon; }
    bool isTargetUser(qint64 userId) const;
    // Chooses again; announces a different icon.
    void refresh();

signals:
    void changed();

public slots:
    void onModelEvent(const ModelEvent &modelEvent);
    void onEngineEvent(const EngineEvent &engineEvent);

private:
    SvgIcon chooseIcon() const;

    qint64 m_userId;
    Model *m_model;
    SvgIcon m_icon;
};
