/*
 * Checks the ready-made edit actions that the control creates for menus: their texts, shortcuts
 * and icons, and whether their enabled state follows the selection, undo history, clipboard and
 * the control itself. Actions come from action(), which gives them m_owner as parent instead of
 * the control. The tests hold on to one action while the editor changes, so they observe live
 * updates and not just the state at creation.
 */
#include "../fixtures/EditorFixture.h"

#include "widgets/button/MAction.h"

#include <QClipboard>
#include <QMimeData>
#include <QTemporaryFile>
#include <QUrl>

using editor_test::EditorFixture;

namespace {

class StandardActionsTest : public EditorFixture
{
protected:
    MAction *action(TextMessageEditor::StandardAction which)
    {
        return m_control->createStandardAction(which, &m_owner);
    }

    // Parent of the created actions. Being separate from the control, it keeps them alive when a
    // test deletes the window.
    QObject m_owner;
};

TEST_F(StandardActionsTest, TextsShortcutsAndOutOfRange)
{
    const struct
    {
        TextMessageEditor::StandardAction action;
        const char *text;
        QKeySequence::StandardKey shortcut;
    } cases[] = {
        {TextMessageEditor::Cut, "Cut", QKeySequence::Cut},       {TextMessageEditor::Copy, "Copy", QKeySequence::Copy},
        {TextMessageEditor::Paste, "Paste", QKeySequence::Paste}, {TextMessageEditor::Undo, "Undo", QKeySequence::Undo},
        {TextMessageEditor::Redo, "Redo", QKeySequence::Redo},
        {TextMessageEditor::SelectAll, "Select All", QKeySequence::SelectAll},
    };
    for (const auto &c : cases) {
        MAction *created = action(c.action);
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->text(), QString::fromLatin1(c.text));
        // Built from the standard key, so the expected shortcut is the platform's own binding.
        EXPECT_EQ(created->shortcut(), QKeySequence(c.shortcut));
        EXPECT_FALSE(created->svgIcon().isNull()) << c.text;
        EXPECT_EQ(created->parent(), &m_owner);
    }
    // The six actions have the values 0 to 5, so 6 is the first number out of range and must give
    // null.
    EXPECT_EQ(m_control->createStandardAction(TextMessageEditor::StandardAction(6), &m_owner), nullptr);
}

TEST_F(StandardActionsTest, EachActionFollowsItsCondition)
{
    MAction *cut = action(TextMessageEditor::Cut);
    MAction *copy = action(TextMessageEditor::Copy);
    MAction *undo = action(TextMessageEditor::Undo);
    MAction *redo = action(TextMessageEditor::Redo);
    MAction *selectAll = action(TextMessageEditor::SelectAll);
    EXPECT_FALSE(cut->isEnabled());
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    // Select All is available even while there is no text.
    EXPECT_TRUE(selectAll->isEnabled());

    type(QStringLiteral("words"));
    EXPECT_TRUE(undo->isEnabled());
    selectAll->trigger();
    EXPECT_TRUE(cut->isEnabled()) << "selecting enables cut and copy at once";
    EXPECT_TRUE(copy->isEnabled());

    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("words"));
    cut->trigger();
    EXPECT_TRUE(m_control->isEmpty());
    // Cutting removes the selected text and with it the selection that Cut depends on.
    EXPECT_FALSE(cut->isEnabled());

    undo->trigger();
    EXPECT_EQ(m_control->text(), QStringLiteral("words"));
    EXPECT_TRUE(redo->isEnabled());
    redo->trigger();
    EXPECT_TRUE(m_control->isEmpty());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_TRUE(editor()->hasFocus());
}

TEST_F(StandardActionsTest, DisablingTheControlDisablesAllAndEnablingReevaluates)
{
    type(QStringLiteral("abc"));
    QList<MAction *> actions;
    for (int i = 0; i < 6; ++i)
        actions.append(action(TextMessageEditor::StandardAction(i)));
    // Puts text on the clipboard so that Paste has something to offer once the control is enabled
    // again.
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));

    m_control->setEnabled(false);
    for (MAction *a : actions)
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();

    m_control->setEnabled(true);
    // In enum order: nothing is selected, so Cut and Copy are off; the clipboard holds text, so
    // Paste is on; typing can be undone but nothing redone; Select All is on.
    const QList<bool> expected = {false, false, true, true, false, true};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(actions.at(i)->isEnabled(), expected.at(i)) << actions.at(i)->text().toStdString();
}

TEST_F(StandardActionsTest, PasteFollowsTheClipboard)
{
    MAction *paste = action(TextMessageEditor::Paste);
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("from elsewhere"));
    EXPECT_TRUE(paste->isEnabled());
    paste->trigger();
    EXPECT_EQ(m_control->text(), QStringLiteral("from elsewhere"));

    // Set before the clipboard changes, so that it already holds when the change makes Paste work
    // out its state again.
    m_config.sendFilesAllowed = false;
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    // Allocated without a parent because the clipboard takes ownership in setMimeData().
    auto *files = new QMimeData;
    files->setUrls({QUrl::fromLocalFile(file.fileName())});
    clipboard->setMimeData(files);
    EXPECT_FALSE(paste->isEnabled()) << "files the control cannot take";
}

TEST_F(StandardActionsTest, ActionsOutliveTheirControlHarmlessly)
{
    MAction *undo = action(TextMessageEditor::Undo);
    type(QStringLiteral("x"));
    ASSERT_TRUE(undo->isEnabled());
    delete m_window;
    EXPECT_TRUE(undo->isEnabled()) << "the last state stays";
    // The control is gone by now, so the trigger must find nothing to act on and must not touch
    // it.
    undo->trigger();
}

} // namespace
