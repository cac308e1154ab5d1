/*
 * Exercises the panel through button clicks on the profiles alice and bob, and compares their
 * users, rooms and messages before and after. Alice's panel does the deleting, while bob's data
 * serves as the control that shows the loss stayed local. User and room deletions are checked
 * right after the click; synchronization and message deleters finish later, so those tests wait
 * for a condition. The last test covers the window key, which keeps one panel per profile.
 */
#include "TestSuitePanel.h"
#include "impl/TestSuitePanelImpl.h"

#include "Controller.h"
#include "RandomGapTextMessageDeleter.h"
#include "TextMessageEngine.h"
#include "TextMessageSet.h"
#include "UserEngine.h"
#include "UserSet.h"
#include "application_config/Profile.h"
#include "widgets/button/MButton.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "testkit/AttachmentUploads.h"
#include "testkit/ViewProfilesFixture.h"

#include <QApplication>

#include <gtest/gtest.h>

using test_launchpad_impl::TestSuitePanelImpl;

namespace {

class TestSuitePanelTest : public testkit::ViewProfilesFixture
{
protected:
    // Finds a button by its exact label and returns null when none matches, so a changed label
    // shows up here as a null pointer.
    static MButton *button(QWidget *panel, const QString &text)
    {
        for (MButton *b : panel->findChildren<MButton *>())
            if (b->text() == text)
                return b;
        return nullptr;
    }

    Engine *engineOf(const QString &userName) { return profile(userName)->engine(); }
    qsizetype userCount(const QString &userName) { return engineOf(userName)->userEngine()->allUsers().size(); }
    qsizetype roomCount(const QString &userName) { return engineOf(userName)->roomEngine()->allRooms().size(); }
    // Counts how many of the given ids are still in the profile's local store: 8 ids of which 3
    // were deleted give 5.
    qsizetype storedMessages(const QString &userName, const FlatSet<long long> &ids)
    {
        return engineOf(userName)->textMessageEngine()->textMessagesByTextMessageIds(ids).size();
    }
};

TEST_F(TestSuitePanelTest, ButtonsInOrder)
{
    TestSuitePanelImpl panel(context(QStringLiteral("alice")));
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("Test Suite Panel"));
    QStringList texts;
    // findChildren() yields the buttons in the order they were created, so this list mirrors the
    // panel's table of rows.
    for (MButton *b : panel.findChildren<MButton *>())
        texts << b->text();
    EXPECT_EQ(texts, QStringList({QStringLiteral("Start Synchronization"), QStringLiteral("Locally Delete a Random User"),
                                  QStringLiteral("Locally Delete a Random Room"),
                                  QStringLiteral("Locally Delete Random Text Messages")}));
}

TEST_F(TestSuitePanelTest, LocalDeletionsUntilNothingIsLeftThenASyncRepairs)
{
    const qsizetype users = userCount(QStringLiteral("alice"));
    const qsizetype rooms = roomCount(QStringLiteral("alice"));
    // At least two of each are needed for the loops below to show that one press removes one entry
    // and not the whole set.
    ASSERT_GT(users, 1);
    ASSERT_GT(rooms, 1);
    TestSuitePanelImpl panel(context(QStringLiteral("alice")));
    MButton *deleteUser = button(&panel, QStringLiteral("Locally Delete a Random User"));
    MButton *deleteRoom = button(&panel, QStringLiteral("Locally Delete a Random Room"));
    ASSERT_TRUE(deleteUser && deleteRoom);

    // Each press deletes one, locally only; a press with none left does nothing.
    for (qsizetype left = users; left > 0; --left) {
        deleteUser->click();
        EXPECT_EQ(userCount(QStringLiteral("alice")), left - 1);
    }
    // With no ids left the random pick fails and the slot makes no delete call, so the count stays
    // at 0.
    deleteUser->click();
    EXPECT_EQ(userCount(QStringLiteral("alice")), 0);
    for (qsizetype left = rooms; left > 0; --left) {
        deleteRoom->click();
        EXPECT_EQ(roomCount(QStringLiteral("alice")), left - 1);
    }
    deleteRoom->click();
    EXPECT_EQ(roomCount(QStringLiteral("alice")), 0);
    // The server still has them all.
    EXPECT_EQ(userCount(QStringLiteral("bob")), users);

    button(&panel, QStringLiteral("Start Synchronization"))->click();
    // The synchronization goes on after the click returns, so the counts are polled until both are
    // back at their starting values.
    EXPECT_TRUE(eventually([&] {
        return userCount(QStringLiteral("alice")) == users && roomCount(QStringLiteral("alice")) == rooms;
    }));
}

TEST_F(TestSuitePanelTest, TextMessageRunsAreDeletedLocallyByDeletersThatEnd)
{
    testkit::ViewClientProfile *alice = profile(QStringLiteral("alice"));
    testkit::ViewClientProfile *bob = profile(QStringLiteral("bob"));
    const qint64 general = roomId(QStringLiteral("alice"), QStringLiteral("General"));
    FlatSet<long long> ids;
    for (int i = 0; i < 8; ++i) {
        const qint64 id = testkit::postTextMessage(*bob, general, QStringLiteral("message %1").arg(i), *alice);
        ASSERT_GT(id, 0);
        ids.insert(id);
    }
    // All 8 must be in alice's store first; otherwise a lower count later would not prove that a
    // deleter removed anything.
    ASSERT_EQ(storedMessages(QStringLiteral("alice"), ids), 8);

    TestSuitePanelImpl panel(context(QStringLiteral("alice")));
    MButton *deleteMessages = button(&panel, QStringLiteral("Locally Delete Random Text Messages"));
    // A deleter may pass over every id it drew; pressing again draws anew.
    for (int press = 0; press < 40 && storedMessages(QStringLiteral("alice"), ids) == 8; ++press) {
        deleteMessages->click();
        // A deleter is a child of the panel until it deletes itself, so an empty search means that
        // this press has done its work.
        ASSERT_TRUE(testkit::waitUntil([&] { return panel.findChildren<RandomGapTextMessageDeleter *>().isEmpty(); }));
    }
    EXPECT_LT(storedMessages(QStringLiteral("alice"), ids), 8);
    EXPECT_EQ(storedMessages(QStringLiteral("bob"), ids), 8);
}

TEST_F(TestSuitePanelTest, OnePanelPerProfile)
{
    ViewContext *alice = context(QStringLiteral("alice"));
    ViewContext *bob = context(QStringLiteral("bob"));
    // The cast to the base class also matches the implementation class, so a panel is counted
    // whatever window holds it.
    const auto panels = [] {
        int count = 0;
        for (QWidget *widget : QApplication::allWidgets())
            count += qobject_cast<TestSuitePanel *>(widget) != nullptr;
        return count;
    };
    TestSuitePanel::popup(alice);
    // The same profile gives the same key, so this call must not build a second panel.
    TestSuitePanel::popup(alice);
    EXPECT_EQ(panels(), 1);
    TestSuitePanel::popup(bob);
    EXPECT_EQ(panels(), 2);
    // This must equal the class name that popup() derives from its signature, or find() looks for
    // another key.
    const QString name = QStringLiteral("test_launchpad_impl::TestSuitePanelImpl");
    ToolWidget *first = ToolWidget::find(ToolWidgetKey(name, alice->profile()->profileName()));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Test Suite Panel"));
    // Both tool windows are deleted by hand so that they do not stay open into a later test.
    delete first;
    delete ToolWidget::find(ToolWidgetKey(name, bob->profile()->profileName()));
}

} // namespace
