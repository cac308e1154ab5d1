#pragma once

#include "AbstractIndicator.h"

class Model;
class UserPresenceIcon;

// A user's status icon for any paint device (the main window draws it into tab icons).
class UserPresenceIndicator : public AbstractIndicator
{
    Q_OBJECT

public:
    static UserPresenceIndicator *createForMyUser(Model *model, QObject *parent);
    static UserPresenceIndicator *createForNotMyUser(qint64 userId, Model *model, QObject *parent);

    UserPresenceIcon *userPresenceIcon() const { return m_userPresenceIcon; }

    QImage drawImage(const QSize &deviceSize, const DpiInfo &dpiInfo) const override;

private:
    UserPresenceIndicator(qint64 userId, Model *model, QObject *parent);

    UserPresenceIcon *m_userPresenceIcon;
};
