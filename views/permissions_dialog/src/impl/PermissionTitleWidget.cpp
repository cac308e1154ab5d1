/*
 * Builds the title cell of a permission row and finds the texts for it. The constructors that take
 * a key look up its texts through the static functions and hand them to the constructor that takes
 * plain strings, which alone creates widgets. Two constant tables, one for room keys and one for
 * global keys, are indexed by key value minus one. A key outside its table falls back to its own
 * name as title.
 */
#include "impl/PermissionTitleWidget.h"

#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "widgets/info_button/InfoButton.h"

#include <QHBoxLayout>
#include <QLabel>

namespace permissions_dialog_impl {

namespace {

constexpr int LeftMarginInDip = 4;

// The texts are held as functions, so Msg is called when a title or description is asked for and
// not during static initialisation.
struct RoomText
{
    RoomPermissionKey::Value key;
    QString (*title)();
    QString (*description)(); // null: none
};

// The main-thread and discussion variants of a permission share their texts.
const RoomText roomTexts[] = {
    {RoomPermissionKey::CanSendTextMessagesInMainThread, &Msg::sendTextMessages, &Msg::sendTextMessagesDescription},
    {RoomPermissionKey::CanSendTextMessagesInDiscussion, &Msg::sendTextMessages, &Msg::sendTextMessagesDescription},
    {RoomPermissionKey::CanEditOrDeleteOwnTextMessagesInMainThread, &Msg::editOrDeleteOwnTextMessages,
     &Msg::editOrDeleteOwnTextMessagesDescription},
    {RoomPermissionKey::CanEditOrDeleteOwnTextMessagesInDiscussion, &Msg::editOrDeleteOwnTextMessages,
     &Msg::editOrDeleteOwnTextMessagesDescription},
    {RoomPermissionKey::CanAttachOrDeleteFilesInOwnTextMessagesInMainThread, &Msg::attachOrDeleteFiles,
     &Msg::attachOrDeleteFilesDescription},
    {RoomPermissionKey::CanAttachOrDeleteFilesInOwnTextMessagesInDiscussion, &Msg::attachOrDeleteFiles,
     &Msg::attachOrDeleteFilesDescription},
    {RoomPermissionKey::CanSendFilesIntoRoomInMainThread, &Msg::sendFilesIntoRoom, &Msg::sendFilesIntoRoomDescription},
    {RoomPermissionKey::CanSendFilesIntoRoomInDiscussion, &Msg::sendFilesIntoRoom, &Msg::sendFilesIntoRoomDescription},
    {RoomPermissionKey::CanReactToTextMessagesWithEmojiInMainThread, &Msg::reactWithEmoji, nullptr},
    {RoomPermissionKey::CanReactToTextMessagesWithEmojiInDiscussion, &Msg::reactWithEmoji, nullptr},
    {RoomPermissionKey::CanChangePropertiesOfUnrelatedIssues, &Msg::changeOtherUsersIssues,
     &Msg::changeOtherUsersIssuesDescription},
    {RoomPermissionKey::CanRecordMeetings, &Msg::recordMeetings, nullptr},
    {RoomPermissionKey::CanUseIntercom, &Msg::useIntercom, nullptr},
    {RoomPermissionKey::CanIntercomListen, &Msg::listenViaIntercom, nullptr},
    {RoomPermissionKey::CanIntercomTalk, &Msg::talkViaIntercom, nullptr},
    {RoomPermissionKey::CanIntercomWatchVideo, &Msg::watchVideoViaIntercom, nullptr},
    {RoomPermissionKey::CanIntercomStreamVideo, &Msg::streamVideoViaIntercom, nullptr},
    {RoomPermissionKey::CanShareScreen, &Msg::shareScreen, nullptr},
    {RoomPermissionKey::CanSendNudge, &Msg::sendNudge, nullptr},
    {RoomPermissionKey::UiCanSeeWhoReadTextMessageInMainThread, &Msg::seeWhoRead, nullptr},
    {RoomPermissionKey::UiCanSeeWhoReadTextMessageInDiscussion, &Msg::seeWhoRead, nullptr},
    {RoomPermissionKey::UiCanSeeRoomSidebar, &Msg::seeRoomSidebar, nullptr},
    {RoomPermissionKey::CanCreateIssues, &Msg::createIssues, &Msg::createIssuesDescription},
    {RoomPermissionKey::CanCreateMeetings, &Msg::createMeetings, &Msg::createMeetingsDescription},
    {RoomPermissionKey::UiCanSeeUserPresenceStatuses, &Msg::seePresenceStatuses, nullptr},
};
// This checks the number of rows only. roomText() picks a row by its position and does not compare
// the key in it, so the rows have to stay in the order of the key values.
static_assert(std::size(roomTexts) == RoomPermissionKey::Count);

// In key order, 1 to 7.
QString (*const globalTitles[])() = {
    &Msg::createPrivateChats, &Msg::createGroupChats, &Msg::seeOtherUsersProfiles, &Msg::changeOwnPassword,
    &Msg::seeTaskBoard,       &Msg::seeMeetingBoard,  &Msg::renewOwnWebApiAccessToken,
};
// A key added without a title stops the build here, but two titles in swapped places would not.
static_assert(std::size(globalTitles) == GlobalPermissionKey::Count);

// Gives the row of a key, or null outside the table: value 1 gives roomTexts[0], value 25 the last
// row, roomTexts[24], while 0 and 26 give null.
const RoomText *roomText(const RoomPermissionKey &key)
{
    const int value = key.value();
    return value >= 1 && value <= RoomPermissionKey::Count ? &roomTexts[value - 1] : nullptr;
}

} // namespace

PermissionTitleWidget::PermissionTitleWidget(const QString &title, const QString &description, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(DpiInfo(this).dipToLogicalX(LeftMarginInDip), 0, 0, 0);

    m_infoButton = new InfoButton(description, this);
    QSizePolicy policy = m_infoButton->sizePolicy();
    // sizePolicy() returns a copy, so the changed policy takes effect only once it is set on the
    // button again.
    policy.setRetainSizeWhenHidden(true);
    m_infoButton->setSizePolicy(policy);
    m_infoButton->setVisible(!description.isEmpty());
    layout->addWidget(m_infoButton, 0, Qt::AlignTop);

    m_titleLabel = new QLabel(title, this);
    // Plain text shows characters such as < and & as they are; by default QLabel would guess
    // whether the text is rich.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setWordWrap(true);
    layout->addWidget(m_titleLabel, 0, Qt::AlignTop);
}

// Global permissions have no descriptions, so the empty string hides the button while its space
// remains.
PermissionTitleWidget::PermissionTitleWidget(const GlobalPermissionKey &key, QWidget *parent)
    : PermissionTitleWidget(toTitleText(key), QString(), parent)
{
}

// Both lookups are static, so they can run here, before the delegated constructor has built the
// object.
PermissionTitleWidget::PermissionTitleWidget(const RoomPermissionKey &key, QWidget *parent)
    : PermissionTitleWidget(toTitleText(key), toDescription(key), parent)
{
}

QString PermissionTitleWidget::toTitleText(const GlobalPermissionKey &key)
{
    const int value = key.value();
    // There are seven titles: value 7 calls globalTitles[6], while 0 and 8 give the name of the
    // key.
    return value >= 1 && value <= GlobalPermissionKey::Count ? globalTitles[value - 1]() : key.name();
}

QString PermissionTitleWidget::toTitleText(const RoomPermissionKey &key)
{
    const RoomText *text = roomText(key);
    return text ? text->title() : key.name();
}

QString PermissionTitleWidget::toDescription(const RoomPermissionKey &key)
{
    const RoomText *text = roomText(key);
    // A null string comes from two cases: a key outside the table, and a row whose description is
    // null, such as CanSendNudge. The constructor hides the button for both.
    return text && text->description ? text->description() : QString();
}

} // namespace permissions_dialog_impl
