#pragma once

#include "widgets/button/MAction.h"

class ProfileManagerNeeds;

namespace profile_manager_impl {

// "Create a New Profile": opens the single create dialog over the window of the
// nearest widget among its parents.
class CreateProfileAction : public MAction
{
public:
    CreateProfileAction(ProfileManagerNeeds *needs, QObject *parent);
    void onTriggered();

private:
    ProfileManagerNeeds *m_needs;
};

// "Rename Profile": opens the rename dialog of its profile, one per profile name.
class RenameProfileAction : public MAction
{
public:
    RenameProfileAction(const QString &profileName, ProfileManagerNeeds *needs, QObject *parent);
    void onTriggered();

private:
    QString m_profileName;
    ProfileManagerNeeds *m_needs;
};

// "Delete Profile": asks for confirmation over its parent widget.
class DeleteProfileAction : public MAction
{
public:
    DeleteProfileAction(const QString &profileName, QObject *parent);
    void onTriggered();

private:
    QString m_profileName;
};

} // namespace profile_manager_impl
