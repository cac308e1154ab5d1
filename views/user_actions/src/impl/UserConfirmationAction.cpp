/*
 * Drives the confirmed account changes from one table, with a row per kind. The constructor takes
 * the icon, menu text, object name and permission watcher from the row; onTriggered() later takes
 * the title, body, options and request from the same row. The action keeps only its kind and the
 * user id, so everything else is looked up or built when needed. A new kind needs an enumerator, a
 * row at the same position and an action class in the header.
 */
#include "impl/UserConfirmationAction.h"

#include "impl/Msg.h"
#include "impl/Resources.h"
#include "impl/UserActionsUtil.h"

#include "EntityAccents.h"
#include "EntityType.h"
#include "InteractiveConfirmationBox.h"
#include "Model.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"
#include "permission_watchers/UserPermissionWatchers.h"
#include "user/update/SetUserAdminRoleRequest.h"
#include "user/update/SetUserStatusRequest.h"

#include <QLabel>

#include <iterator>
#include <memory>

namespace user_actions_impl {

namespace {

namespace csp = client_server_protocol;

// Bit flags, so each value must be a separate power of two. Deletion combines 2, 1, 4 and 8 into
// 15 and takes every branch in onTriggered(), while NoOption takes none.
enum BoxOption {
    NoOption = 0,
    PreConfirmation = 1,
    Destructive = 2,
    AccentUser = 4,
    // The text is HTML, with the name escaped; otherwise it shows as written.
    RichText = 8,
};

// How a confirming action looks, whom it asks and what it sends.
struct UserConfirmation
{
    // Repeats the row's position so that a misplaced row can be detected.
    UserConfirmationKind kind;
    const char *objectName;
    // A function rather than an icon, because the table is built during static initialisation and
    // the artwork should load only on use. Lambdas stored here must name the reference as their
    // return type, or they would return a copy and not fit the pointer.
    const SvgIcon &(*icon)();
    QString (*text)();
    QString (*title)();
    // Returns the finished text with the name filled in, escaped only if the row also sets
    // RichText.
    QString (*body)(const User &user);
    int options;
    // The new watcher is owned by the given parent. Its target must agree with what createRequest
    // sends.
    PermissionWatcher *(*createWatcher)(qint64 userId, qint64 myUserId, Engine *engine, QObject *parent);
    std::unique_ptr<csp::Request> (*createRequest)(qint64 userId);
};

// Returns the base pointer type, so the status rows' lambdas fit the table without spelling out a
// return type.
PermissionWatcher *statusWatcher(qint64 userId, const QList<UserStatus> &from, UserStatus to, qint64 myUserId,
                                 Engine *engine, QObject *parent)
{
    return new SetUserStatusPermissionWatcher(userId, from, to, myUserId, engine, parent);
}

std::unique_ptr<csp::Request> statusRequest(qint64 userId, UserStatus status)
{
    return std::make_unique<csp::SetUserStatusRequest>(csp::Request::nextRequestId(), userId, status);
}

std::unique_ptr<csp::Request> adminRoleRequest(qint64 userId, bool isAdmin)
{
    return std::make_unique<csp::SetUserAdminRoleRequest>(csp::Request::nextRequestId(), userId, isAdmin);
}

// Used only for the admin role texts; the suspend, resume and delete texts already contain their
// question, which would otherwise appear twice.
QString withQuestion(const QString &text)
{
    return text + QStringLiteral("\r\n\r\n") + TrCommon::areYouSure();
}

// Rows stand in the order of UserConfirmationKind, since the kind is used as the index. Each row
// keeps its watcher and its request on the same target.
const UserConfirmation Confirmations[] = {
    {UserConfirmationKind::EnableUserAdminRole, "enableUserAdminRoleAction",
     []() -> const SvgIcon & { return Resources::global()->enableAdminRoleIcon; }, &Msg::enableAdminRole, &Msg::enableAdminRoleConfirmation,
     [](const User &user) { return withQuestion(Msg::enableAdminRoleText().arg(user.displayName())); }, PreConfirmation,
     [](qint64 userId, qint64 me, Engine *engine, QObject *parent) -> PermissionWatcher * {
         // The true here and in the request below both mean granting the role; the row for
         // disabling passes false in both places.
         return new SetUserAdminRolePermissionWatcher(userId, me, true, engine, parent);
     },
     [](qint64 userId) { return adminRoleRequest(userId, true); }},
    {UserConfirmationKind::DisableUserAdminRole, "disableUserAdminRoleAction",
     []() -> const SvgIcon & { return Resources::global()->disableAdminRoleIcon; }, &Msg::disableAdminRole,
     &Msg::disableAdminRoleConfirmation,
     [](const User &user) { return withQuestion(Msg::disableAdminRoleText().arg(user.displayName())); }, NoOption,
     [](qint64 userId, qint64 me, Engine *engine, QObject *parent) -> PermissionWatcher * {
         return new SetUserAdminRolePermissionWatcher(userId, me, false, engine, parent);
     },
     [](qint64 userId) { return adminRoleRequest(userId, false); }},
    {UserConfirmationKind::SuspendUserAccount, "suspendUserAccountAction", &Glyphs::blockUser, &Msg::suspendUserAccount,
     &Msg::suspendConfirmation, [](const User &user) { return Msg::suspendText().arg(user.displayName()); }, NoOption,
     [](qint64 userId, qint64 me, Engine *engine, QObject *parent) {
         return statusWatcher(userId, {UserStatus::Active}, UserStatus::Suspended, me, engine, parent);
     },
     [](qint64 userId) { return statusRequest(userId, UserStatus::Suspended); }},
    {UserConfirmationKind::ResumeUserAccount, "resumeUserAccountAction", &Glyphs::unblockUser, &Msg::resumeUserAccount,
     &Msg::resumeConfirmation, [](const User &user) { return Msg::resumeText().arg(user.displayName()); }, NoOption,
     [](qint64 userId, qint64 me, Engine *engine, QObject *parent) {
         return statusWatcher(userId, {UserStatus::Suspended}, UserStatus::Active, me, engine, parent);
     },
     [](qint64 userId) { return statusRequest(userId, UserStatus::Active); }},
    {UserConfirmationKind::DeleteUser, "deleteUserAction", &Glyphs::trashCan, &Msg::deleteUser,
     &Msg::deleteUserConfirmation,
     [](const User &user) { return Msg::deleteUserText().arg(user.displayName().toHtmlEscaped()); },
     Destructive | PreConfirmation | AccentUser | RichText,
     [](qint64 userId, qint64 me, Engine *engine, QObject *parent) {
         // Deletion can start from an active or a suspended account, unlike suspending and
         // resuming, which accept one status each. The target is DeletionInProgress, so the
         // request only changes the status.
         return statusWatcher(userId, {UserStatus::Active, UserStatus::Suspended}, UserStatus::DeletionInProgress, me,
                              engine, parent);
     },
     [](qint64 userId) { return statusRequest(userId, UserStatus::DeletionInProgress); }},
};

const UserConfirmation &confirmation(UserConfirmationKind kind)
{
    // A direct index: ResumeUserAccount has the value 3 and picks the fourth row. The assertion
    // below catches swapped rows, but only in builds where Q_ASSERT is active.
    const UserConfirmation &row = Confirmations[static_cast<int>(kind)];
    Q_ASSERT(row.kind == kind);
    return row;
}

} // namespace

// DeleteUser has the value 4, so five rows are required and a missing or extra one stops the
// build. The enumerator named here must be the last one; a kind added after DeleteUser has to take
// its place.
static_assert(std::size(Confirmations) == static_cast<size_t>(UserConfirmationKind::DeleteUser) + 1);

UserConfirmationAction::UserConfirmationAction(UserConfirmationKind kind, qint64 userId, ViewContext *viewContext,
                                               QObject *parent)
    : InteractiveAction(confirmation(kind).icon(), confirmation(kind).text(), viewContext, parent)
    , m_kind(kind)
    , m_userId(userId)
{
    const UserConfirmation &row = confirmation(kind);
    setObjectName(QString::fromLatin1(row.objectName));
    // The action becomes the watcher's parent, and onTriggered() hands the same watcher on to the
    // box.
    setPermissionWatcher(row.createWatcher(userId, myUserId(viewContext), viewContext->model()->engine(), this));
}

void UserConfirmationAction::onTriggered()
{
    const UserConfirmation &row = confirmation(m_kind);
    // Looked up at each trigger, so the box shows the display name as it is now and not as it was
    // when the action was created.
    const User user = findUser(viewContext(), m_userId);
    auto *box = new InteractiveConfirmationBox(row.title(), row.body(user), permissionWatcher(), viewContext());
    // Must go with the escaping in the row's body: rich text without it would interpret markup in
    // a name, and escaping without rich text would show the entities.
    if (row.options & RichText)
        box->body()->textLabel()->setTextFormat(Qt::RichText);
    if (row.options & Destructive)
        box->setDestructive(true);
    if (row.options & PreConfirmation)
        box->setPreConfirmationEnabled(true);
    // Built anew for each box, so every confirmation has its own request id. The temporary request
    // is destroyed at the end of this statement.
    box->setRequest(*row.createRequest(m_userId));
    viewContext()->popup(box);
    // Ties the accent on the user to this box; of the current rows only deletion asks for it.
    if (row.options & AccentUser)
        EntityAccents::instance(viewContext())->registerEntityAccenter(EntityType::User, m_userId, box);
}

} // namespace user_actions_impl
