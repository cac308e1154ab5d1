/*
 * Types into a real composer and checks what its completer then offers and inserts. SetUp builds
 * one composer for alice's client in the shared room, and the tests feed it keys through the
 * fixture, then read the result from the list widget or the editor text. The helpers turn the
 * list's state into plain names, so a closed list and one with no current entry can be compared as
 * simply as an open one. Expected names come from the user engine, which keeps the check apart
 * from the list being tested.
 */
#include "../fixtures/ComposerFixture.h"

#include "impl/CompletionsWidget.h"
#include "impl/TextCompleterImpl.h"
#include "impl/UserCompletionWidget.h"
#include "widgets/label/MLabel.h"

namespace composer_test {

namespace {

// Alice completes the names of "General" (admin, alice, bob and carol).
class UserNameCompletionTest : public ComposerFixture
{
protected:
    // The tests here use alice's client alone; bob matters just as a name among the members.
    bool isBobWanted() const override { return false; }

    void SetUp() override
    {
        ComposerFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the lines below would use a client that may not exist.
        if (HasFatalFailure())
            return;
        composer = makeComposer(*alice, general);
        alice->mainWindow()->resize(640, 720);
        alice->mainWindow()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(alice->mainWindow()));
        // The helpers below dereference the completer unchecked and rely on this assertion; when
        // it fails, googletest skips the test body.
        ASSERT_NE(composer->completer(), nullptr);
    }

    CompletionsWidget *list() const { return composer->completer()->completionsWidget(); }

    bool isListShown() const { return composer->completer()->isActive(); }

    // The user names of the entries shown, in order.
    QStringList shownNames() const
    {
        QStringList names;
        // With the list closed the result is empty, whatever entries the widget still holds.
        if (!isListShown())
            return names;
        for (UserCompletionWidget *entry : list()->entries()) {
            // isHidden() reads the entry's own hide state, so the result does not depend on
            // whether its parents are on screen.
            if (!entry->isHidden())
                names.append(entry->userNameLabel()->text());
        }
        return names;
    }

    QString currentName() const
    {
        // An id of -1 means no current entry and gives a null name. The name has no "@", unlike
        // the entry labels, so callers put one in front before comparing.
        const qint64 id = list()->currentSelectedUserId();
        return id == -1 ? QString() : alice->engine()->userEngine()->findUserByUserId(id).userName();
    }

    // Keeps the engine's order, so a comparison with shownNames() checks the order of the entries
    // too. An empty prefix matches all members.
    QStringList roomUserNames(const QString &prefix) const
    {
        QStringList names;
        for (const User &user : alice->engine()->userEngine()->usersByRoomId(general)) {
            if (user.userName().startsWith(prefix, Qt::CaseInsensitive))
                names.append(QStringLiteral("@") + user.userName());
        }
        return names;
    }

    TextMessageEditorViewImpl *composer = nullptr;
};

TEST_F(UserNameCompletionTest, WhatIsTypedDecidesWhichUsersAreOffered)
{
    struct Case
    {
        const char *typed;
        QString prefix; // null: no list
    };
    // QString("") is empty but not null: "@" alone must open the list with all names, while a null
    // prefix expects it closed. An at sign inside a word ("a@b"), a space after the name ("@bob ")
    // and a prefix nobody has ("@zz") all keep it closed.
    const Case cases[] = {
        {"@", QString("")},
        {"hello @b", QStringLiteral("b")},
        {"@B", QStringLiteral("b")},
        {"@CA", QStringLiteral("ca")},
        {"@@@car", QStringLiteral("car")},
        {"mail a@b", QString()},
        {"@zz", QString()},
        {"@bob ", QString()},
        {"plain words", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        composer->editor()->clear();
        type(composer, QString::fromLatin1(c.typed));
        if (c.prefix.isNull()) {
            EXPECT_FALSE(isListShown());
            continue;
        }
        ASSERT_TRUE(isListShown());
        EXPECT_EQ(shownNames(), roomUserNames(c.prefix));
        // Two empty lists would compare equal above, so this makes sure names were really offered.
        EXPECT_FALSE(shownNames().isEmpty());
    }
    // The room's four members, the user's own entry included.
    composer->editor()->clear();
    type(composer, QStringLiteral("@"));
    EXPECT_EQ(shownNames().size(), 4);
    EXPECT_TRUE(shownNames().contains(QStringLiteral("@alice")));
}

TEST_F(UserNameCompletionTest, DeletingLettersShowsTheListAgain)
{
    type(composer, QStringLiteral("@bx"));
    EXPECT_FALSE(isListShown());
    // "@bx" matches nobody; taking the x away leaves "@b", which matches bob again.
    press(composer, Qt::Key_Backspace);
    EXPECT_TRUE(isListShown());
    EXPECT_EQ(shownNames(), QStringList({QStringLiteral("@bob")}));
}

TEST_F(UserNameCompletionTest, KeysMoveStopAtTheEndsAndComplete)
{
    type(composer, QStringLiteral("Hi @"));
    ASSERT_TRUE(isListShown());
    const QStringList all = shownNames();
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(QStringLiteral("@") + currentName(), all.first());
    // The first entry is already current, so a selection that wrapped around would jump to the
    // last one here.
    press(composer, Qt::Key_Up);
    EXPECT_EQ(QStringLiteral("@") + currentName(), all.first());
    // Three steps reach the last of four entries. Six also tell stopping from wrapping, which
    // would end at index 2.
    for (int i = 0; i < 6; ++i)
        press(composer, Qt::Key_Down);
    EXPECT_EQ(QStringLiteral("@") + currentName(), all.last());
    press(composer, Qt::Key_Up);
    const QString chosen = currentName();
    EXPECT_EQ(QStringLiteral("@") + chosen, all.at(2));
    press(composer, Qt::Key_Tab);
    EXPECT_FALSE(isListShown());
    // Completion puts the name behind the typed "@", keeps the text before it and adds no trailing
    // space.
    EXPECT_EQ(composer->editor()->text(), QStringLiteral("Hi @") + chosen);

    // Enter completes too, replacing what was typed, and sends nothing.
    composer->editor()->clear();
    type(composer, QStringLiteral("@CAR"));
    press(composer, Qt::Key_Return);
    EXPECT_EQ(composer->editor()->text(), QStringLiteral("@carol"));

    // Escape only closes the list.
    composer->editor()->clear();
    type(composer, QStringLiteral("@a"));
    ASSERT_TRUE(isListShown());
    press(composer, Qt::Key_Escape);
    EXPECT_FALSE(isListShown());
    EXPECT_EQ(composer->editor()->text(), QStringLiteral("@a"));
}

TEST_F(UserNameCompletionTest, ClickingAnEntryInsertsItsName)
{
    type(composer, QStringLiteral("ask @b"));
    ASSERT_TRUE(isListShown());
    UserCompletionWidget *bobEntry = nullptr;
    for (UserCompletionWidget *entry : list()->entries()) {
        if (entry->userNameLabel()->text() == QStringLiteral("@bob"))
            bobEntry = entry;
    }
    ASSERT_NE(bobEntry, nullptr);
    // Emits the entry's signal directly instead of sending mouse events, so this covers what
    // follows a click, not the hit area.
    emit bobEntry->selected(bobEntry->userId());
    EXPECT_EQ(composer->editor()->text(), QStringLiteral("ask @bob"));
    EXPECT_FALSE(isListShown());
}

TEST_F(UserNameCompletionTest, CompletingWithNoCurrentEntryOnlyCloses)
{
    type(composer, QStringLiteral("@b"));
    ASSERT_TRUE(isListShown());
    // Index -1 leaves the list open with no current entry, so completeCurrent() has no name to
    // insert.
    list()->setCurrentIndex(-1, false);
    composer->completer()->completeCurrent();
    EXPECT_FALSE(isListShown());
    EXPECT_EQ(composer->editor()->text(), QStringLiteral("@b"));
}

TEST_F(UserNameCompletionTest, TheListSitsAboveTheComposerWithinItsParent)
{
    host->resize(500, 600);
    testkit::processEventsFor(50);
    type(composer, QStringLiteral("@"));
    ASSERT_TRUE(isListShown());
    testkit::processEventsFor(50);
    // The list is a child of host, so its geometry is in host's coordinates and the composer's
    // corner must be mapped to the same ones.
    const QPoint composerTop = composer->mapTo(host, QPoint(0, 0));
    EXPECT_EQ(list()->parentWidget(), host.data());
    // QRect::bottom() is top + height - 1, so this means touching without gap or overlap: with the
    // composer at y = 500, the list's last row is 499.
    EXPECT_EQ(list()->geometry().bottom(), composerTop.y() - 1);
    EXPECT_EQ(list()->width(), composer->width());
    EXPECT_GE(list()->geometry().top(), 0);
}

TEST_F(UserNameCompletionTest, RoomsThatAreNotPublicHaveNoCompletion)
{
    // No room with this id was set up, and the composer then has no completer at all, so callers
    // must be ready for null.
    TextMessageEditorViewImpl *unknown = makeComposer(*alice, 987654);
    EXPECT_EQ(unknown->completer(), nullptr);
}

} // namespace

} // namespace composer_test
