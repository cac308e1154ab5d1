#pragma once

#include <QObject>
#include <QString>

class Profile;

// What the profile manager asks of its host: which window shows a profile, how a
// profile's login is described, and what creating a profile leads to. The profile
// handed in is never null.
class ProfileManagerNeeds : public QObject
{
public:
    explicit ProfileManagerNeeds(QObject *parent)
        : QObject(parent)
    {
    }

    virtual void showMainWindow(Profile *profile) const = 0;
    virtual void clicked(Profile *profile) const = 0;
    virtual QString infoText(Profile *profile) const = 0;
    virtual QString createProfileDescription() const = 0;
};
