/*
 * Holds one switch per room permission and treats them as a single column. Chains come in through
 * setRoomPermissionsChain(), the user's selections go out through toRoomPermissions(), and an edit
 * of a switch is passed on as one signal for the whole column. Whenever a switch changes, adjust()
 * works out again which dependent switches are enabled. The switches are listed in declared order
 * but looked up by key value minus one.
 */
#include "impl/RoomPermissionLevel.h"

#include "impl/PermissionStateSwitch.h"

#include <initializer_list>

namespace permissions_dialog_impl {

namespace {

using Key = RoomPermissionKey;

// The order in which the switches are created and listed.
const Key::Value declaredOrder[] = {
    Key::CanSendTextMessagesInMainThread,
    Key::CanSendTextMessagesInDiscussion,
    Key::CanSendFilesIntoRoomInMainThread,
    Key::CanSendFilesIntoRoomInDiscussion,
    Key::CanEditOrDeleteOwnTextMessagesInMainThread,
    Key::CanEditOrDeleteOwnTextMessagesInDiscussion,
    Key::CanAttachOrDeleteFilesInOwnTextMessagesInMainThread,
    Key::CanAttachOrDeleteFilesInOwnTextMessagesInDiscussion,
    Key::CanReactToTextMessagesWithEmojiInMainThread,
    Key::CanReactToTextMessagesWithEmojiInDiscussion,
    Key::CanChangePropertiesOfUnrelatedIssues,
    Key::CanRecordMeetings,
    Key::CanUseIntercom,
    Key::CanIntercomListen,
    Key::CanIntercomTalk,
    Key::CanIntercomWatchVideo,
    Key::CanIntercomStreamVideo,
    Key::CanShareScreen,
    Key::CanSendNudge,
    Key::UiCanSeeWhoReadTextMessageInMainThread,
    Key::UiCanSeeWhoReadTextMessageInDiscussion,
    Key::UiCanSeeRoomSidebar,
    Key::CanCreateIssues,
    Key::CanCreateMeetings,
    Key::UiCanSeeUserPresenceStatuses,
};
// Only the count is checked, yet each key has to occur exactly once. A key listed twice would
// leave the entry of another key null in m_byKey, and toRoomPermissions() uses the entries without
// a check.
static_assert(std::size(declaredOrder) == Key::Count);

struct Dependency
{
    Key::Value key;
    std::initializer_list<Key::Value> needs; // all granted, read in order
};

// Set in this order.
const Dependency dependencies[] = {
    {Key::CanEditOrDeleteOwnTextMessagesInMainThread, {Key::CanSendTextMessagesInMainThread}},
    {Key::CanAttachOrDeleteFilesInOwnTextMessagesInMainThread,
     {Key::CanSendTextMessagesInMainThread, Key::CanEditOrDeleteOwnTextMessagesInMainThread}},
    {Key::CanSendFilesIntoRoomInMainThread, {Key::CanSendTextMessagesInMainThread}},
    {Key::CanCreateIssues, {Key::CanSendTextMessagesInMainThread}},
    {Key::CanCreateMeetings, {Key::CanSendTextMessagesInMainThread}},
    {Key::CanEditOrDeleteOwnTextMessagesInDiscussion, {Key::CanSendTextMessagesInDiscussion}},
    {Key::CanAttachOrDeleteFilesInOwnTextMessagesInDiscussion,
     {Key::CanSendTextMessagesInDiscussion, Key::CanEditOrDeleteOwnTextMessagesInDiscussion}},
    {Key::CanSendFilesIntoRoomInDiscussion, {Key::CanSendTextMessagesInDiscussion}},
    {Key::CanIntercomListen, {Key::CanUseIntercom}},
    {Key::CanIntercomTalk, {Key::CanUseIntercom}},
    {Key::CanIntercomWatchVideo, {Key::CanUseIntercom}},
    {Key::CanIntercomStreamVideo, {Key::CanUseIntercom}},
    {Key::CanRecordMeetings, {Key::CanUseIntercom}},
};

} // namespace

RoomPermissionLevel::RoomPermissionLevel(QWidget *switchesParent, QObject *parent) : QObject(parent)
{
    m_byKey.resize(Key::Count, nullptr);
    for (const Key::Value key : declaredOrder) {
        auto *permissionSwitch = new PermissionStateSwitch(switchesParent);
        connect(permissionSwitch, &PermissionStateSwitch::editedByUser, this, &RoomPermissionLevel::editedByUser);
        // One switch can be the precondition of several others, so each change runs through the
        // whole dependency table. adjust() expects m_byKey to be full; therefore no switch may be
        // given a state before this loop has ended.
        connect(permissionSwitch, &PermissionStateSwitch::changed, this, &RoomPermissionLevel::adjust);
        m_switches.append(permissionSwitch);
        m_byKey[key - 1] = permissionSwitch;
    }
}

PermissionStateSwitch *RoomPermissionLevel::find(const RoomPermissionKey &key) const
{
    const int value = key.value();
    return value >= 1 && value <= Key::Count ? m_byKey[value - 1] : nullptr;
}

void RoomPermissionLevel::setRoomPermissionsChain(const RoomPermissionsChain &chain)
{
    for (const Key::Value key : declaredOrder)
        m_byKey[key - 1]->setPermissionStateChain(chain.chain(key));
}

RoomPermissions RoomPermissionLevel::toRoomPermissions() const
{
    RoomPermissions permissions;
    // Goes through the keys by value, not in declared order. It does not look at whether a switch
    // is enabled, so what a disabled switch has selected is collected as well.
    for (int key = 1; key <= Key::Count; ++key)
        permissions.setState(Key::Value(key), m_byKey[key - 1]->permissionStateChain().selectedState());
    return permissions;
}

// Read-only is a separate property of the switch. Locking with setEnabled() would not last, since
// adjust() sets that for the dependent switches on each run.
void RoomPermissionLevel::setReadOnly(bool readOnly)
{
    for (PermissionStateSwitch *permissionSwitch : std::as_const(m_switches))
        permissionSwitch->setReadOnly(readOnly);
}

// Reads the chains of the needed switches, not whether those are enabled, which is why attaching
// files lists posting as well as editing. With posting denied and editing granted, the loop stops
// at posting and disables attaching; with posting granted and editing denied, it stops at editing.
void RoomPermissionLevel::adjust()
{
    for (const Dependency &dependency : dependencies) {
        bool enabled = true;
        for (const Key::Value need : dependency.needs) {
            // Only Granted passes: a chain that comes out as Inherited disables the dependent
            // switch just as Denied does.
            if (m_byKey[need - 1]->permissionStateChain().derivativeState() != PermissionState::Granted) {
                enabled = false;
                break;
            }
        }
        m_byKey[dependency.key - 1]->setEnabled(enabled);
    }
}

} // namespace permissions_dialog_impl
