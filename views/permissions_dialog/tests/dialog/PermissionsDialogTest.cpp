/*
 * Checks the permissions window from the outside: the tabs, column counts and first tab for each
 * of four scopes, the reuse of a window already open, and the replacement of one window by another
 * from the "Individual" tab. A scope is a pair of user id and room id, with -1 where there is no
 * user or no room. Ids are read from the test server's database, and windows are found among the
 * application's widgets by that pair. The tests call the actions and slots directly, so no menu
 * has to be operated.
 */
#include "ShowPermissionsAction.h"
#include "impl/GlobalPermissionTable.h"
#include "impl/IndividualPermissionsTab.h"
#include "impl/PermissionsDialog.h"
#include "impl/RoomPermissionTable.h"

#include "testkit/ViewProfilesFixture.h"

#include <QApplication>
#include <QGridLayout>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace permissions_dialog_impl;

class PermissionsDialogTest : public testkit::ViewProfilesFixture
{
protected:
    // An unknown name gives -1, which the windows take as "no user", so a misspelt name would test
    // a different scope.
    qint64 userId(const char *name)
    {
        const auto rows = server->querySql(QStringLiteral("SELECT id FROM user WHERE name = '%1'").arg(QLatin1String(name)));
        return rows.isEmpty() ? -1 : rows.first().first().toLongLong();
    }

    // Requires the room to exist: there is no fallback for an empty result.
    qint64 designId()
    {
        return server->querySql(QStringLiteral("SELECT id FROM room WHERE name = 'Design'")).first().first().toLongLong();
    }

    // The open permissions windows, once the windows closed meanwhile are gone.
    static QList<PermissionsDialog *> openDialogs()
    {
        // A widget given to deleteLater() lives on until its delete event is handled. Handling
        // these events here, for all receivers, keeps a replaced window from being counted as
        // open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<PermissionsDialog *> dialogs;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *dialog = qobject_cast<PermissionsDialog *>(widget))
                dialogs.append(dialog);
        }
        return dialogs;
    }

    // Returns the first match, so it can't reveal a second window of the same scope; the tests
    // compare the number of windows for that.
    static PermissionsDialog *dialogOf(qint64 userId, qint64 roomId)
    {
        for (PermissionsDialog *dialog : openDialogs()) {
            if (dialog->userId() == userId && dialog->roomId() == roomId)
                return dialog;
        }
        return nullptr;
    }

    template<typename Table>
    static Table *tableIn(PermissionsDialog *dialog, int tab)
    {
        // The search goes through all levels of children, so the table may sit inside other
        // widgets of the tab page. It gives null if the page has no such child.
        return dialog->tabWidget()->widget(tab)->findChild<Table *>();
    }
};

TEST_F(PermissionsDialogTest, FourScopesWithTheirTabsColumnsAndFirstTab)
{
    driver(QStringLiteral("alice"));
    ViewContext *alice = context(QStringLiteral("alice"));
    const qint64 bob = userId("bob");
    const qint64 design = designId();
    struct Case
    {
        const char *what;
        std::unique_ptr<ShowPermissionsAction> action;
        // Column counts include the one for the permission titles, so 2 means the titles and a
        // single level.
        int globalColumns;
        int groupChatsColumns;
        int firstTab;
    };
    // A user adds a column to "Global" and a room adds one to "Group Chats". The user's column in
    // "Group Chats" needs both, hence 2 for a user alone and 4 for a user in a room. The scopes
    // with a room start on tab 2.
    Case cases[] = {
        {"common to all", std::unique_ptr<ShowPermissionsAction>(ShowPermissionsAction::createForCommonToAllInGlobalScope(alice, nullptr)), 2, 2, 0},
        {"a user", std::unique_ptr<ShowPermissionsAction>(ShowPermissionsAction::createForIndividualInGlobalScope(bob, alice, nullptr)), 3, 2, 0},
        {"a room", std::unique_ptr<ShowPermissionsAction>(ShowPermissionsAction::createForCommonToAllInSpecificPublicRoom(design, alice, nullptr)), 2, 3, 2},
        {"a user in a room", std::unique_ptr<ShowPermissionsAction>(ShowPermissionsAction::createForIndividualInSpecificPublicRoom(bob, design, alice, nullptr)), 3, 4, 2},
    };
    // Taken by reference, since a case owns its action through a unique_ptr and can't be copied.
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.action->text(), QStringLiteral("Permissions"));
        c.action->onTriggered();
        PermissionsDialog *dialog = dialogOf(c.action->userId(), c.action->roomId());
        ASSERT_TRUE(dialog);
        QTabWidget *tabs = dialog->tabWidget();
        ASSERT_EQ(tabs->count(), 4);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("Global"));
        EXPECT_EQ(tabs->tabText(1), QStringLiteral("Private Chats"));
        EXPECT_EQ(tabs->tabText(2), QStringLiteral("Group Chats"));
        EXPECT_EQ(tabs->tabText(3), QStringLiteral("Individual"));
        EXPECT_EQ(tabs->currentIndex(), c.firstTab);
        EXPECT_EQ(tableIn<GlobalPermissionTable>(dialog, 0)->gridLayout()->columnCount(), c.globalColumns);
        // The same for all four scopes: neither a user nor a room adds a column to "Private
        // Chats".
        EXPECT_EQ(tableIn<RoomPermissionTable>(dialog, 1)->gridLayout()->columnCount(), 2);
        EXPECT_EQ(tableIn<RoomPermissionTable>(dialog, 2)->gridLayout()->columnCount(), c.groupChatsColumns);
        // Once more: the open window comes up, no second one.
        const int open = openDialogs().size();
        c.action->onTriggered();
        EXPECT_EQ(openDialogs().size(), open);
    }
    // The windows of the earlier cases were left open, so the four scopes add up.
    EXPECT_EQ(openDialogs().size(), 4);
    // Another profile has windows of its own.
    driver(QStringLiteral("bob"));
    // The scope equals that of alice's first window, so a fifth window shows that the profile
    // counts as well as the two ids.
    PermissionsDialog::popup(-1, -1, context(QStringLiteral("bob")));
    EXPECT_EQ(openDialogs().size(), 5);
}

TEST_F(PermissionsDialogTest, TheIndividualTabReplacesTheWindowUnlessTheScopeIsItsOwn)
{
    driver(QStringLiteral("alice"));
    ViewContext *alice = context(QStringLiteral("alice"));
    const qint64 bob = userId("bob");
    const qint64 design = designId();
    PermissionsDialog::popup(bob, -1, alice);
    PermissionsDialog *dialog = dialogOf(bob, -1);
    ASSERT_TRUE(dialog);
    auto *tab = tableIn<IndividualPermissionsTab>(dialog, 3);
    ASSERT_TRUE(tab);

    // The scope already shown: the window stays.
    tab->onOpenUserPermissionsMenuSelectedUserIdsChanged(FlatSet<qint64>{bob});
    // Compares pointers, so a new window with the same scope would fail here too.
    EXPECT_EQ(openDialogs(), QList<PermissionsDialog *>({dialog}));

    // A room: the window of that room, on "Group Chats", in place of this one.
    tab->onOpenRoomPermissionsMenuSelectedRoomIdsChanged(FlatSet<qint64>{design});
    // Counting also carries out the pending deletes, so the old dialog and tab pointers must not
    // be used from here on.
    ASSERT_EQ(openDialogs().size(), 1);
    // The room replaces the user in the scope instead of joining it: bob's id is gone and -1
    // stands in its place.
    PermissionsDialog *roomDialog = dialogOf(-1, design);
    ASSERT_TRUE(roomDialog);
    EXPECT_EQ(roomDialog->tabWidget()->currentIndex(), 2);

    // A user, the lowest of the set.
    auto *roomTab = tableIn<IndividualPermissionsTab>(roomDialog, 3);
    roomTab->onOpenUserPermissionsMenuSelectedUserIdsChanged(FlatSet<qint64>{bob, userId("carol")});
    ASSERT_EQ(openDialogs().size(), 1);
    // The ids come from the database, so the test works out the lower one instead of assuming that
    // bob's is.
    EXPECT_TRUE(dialogOf(qMin(bob, userId("carol")), -1));
}

} // namespace
