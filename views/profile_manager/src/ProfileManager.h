#pragma once

#include <QObject>
#include <QString>

class MAction;
class ProfileManagerNeeds;
class QWidget;

// Makes the profiles dialog and the create, rename and delete actions of profiles. Every call returns a new
// object owned by the given parent; the needs object must outlive them all.
class ProfileManager : public QObject
{
public:
    ProfileManager(ProfileManagerNeeds *needs, QObject *parent);

    // A parentless dialog when the parent is null; the caller then owns it.
    QWidget *createProfilesDialog(QWidget *parent) const;
    MAction *createCreateProfileAction(QObject *parent) const;
    MAction *createRenameProfileAction(const QString &profileName, QObject *parent) const;
    MAction *createDeleteProfileAction(const QString &profileName, QObject *parent) const;

private:
    ProfileManagerNeeds *m_needs;
};
