/*
 * A thin front for profile_manager_impl: each method builds one object of that namespace and hands
 * on the needs object where it is used, so callers see only QWidget and MAction.
 */
#include "ProfileManager.h"

#include "impl/ProfileActions.h"
#include "impl/ProfilesDialog.h"

ProfileManager::ProfileManager(ProfileManagerNeeds *needs, QObject *parent)
    : QObject(parent)
    , m_needs(needs)
{
}

QWidget *ProfileManager::createProfilesDialog(QWidget *parent) const
{
    return new profile_manager_impl::ProfilesDialog(m_needs, parent);
}

MAction *ProfileManager::createCreateProfileAction(QObject *parent) const
{
    return new profile_manager_impl::CreateProfileAction(m_needs, parent);
}

MAction *ProfileManager::createRenameProfileAction(const QString &profileName, QObject *parent) const
{
    return new profile_manager_impl::RenameProfileAction(profileName, m_needs, parent);
}

MAction *ProfileManager::createDeleteProfileAction(const QString &profileName, QObject *parent) const
{
    // Takes no needs object, but the parent must be a QWidget: with another parent, or none, a
    // trigger only logs an error.
    return new profile_manager_impl::DeleteProfileAction(profileName, parent);
}
