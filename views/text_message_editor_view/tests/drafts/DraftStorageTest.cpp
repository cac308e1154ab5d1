/*
 * Tests two things the composer builds on: the storage of drafts, and PrivateFolder, which finds
 * or makes a folder with access for its owner alone. A draft goes in with insertState under
 * profile name, room and parent and comes out with takeState. While it is inside, the storage
 * answers for its temporary files and deletes them when the draft is replaced or the storage ends.
 * The folder tests work on real files and modes, with XDG_RUNTIME_DIR redirected to a temporary
 * folder.
 */
#include "impl/PrivateFolder.h"
#include "impl/TextMessageEditorStateStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace text_message_editor_view_impl;

// Varies only what the tests tell apart. The two -1 mean that no message is edited or quoted, and
// the other values equal those of makeDefaultState.
TextMessageEditorState stateWith(qint64 roomId, qint64 parent, const QList<AttachmentFile> &files,
                                 const QString &text)
{
    return TextMessageEditorState(roomId, parent, -1, -1, TextMessageType::Regular, TextMessagePriority::Normal,
                                  TextMarkupType::TextPlain, IssueType::Task, IssueStatus::Backlog, {},
                                  DateTimeDuration(), files, text);
}

// Opening for writing is enough to create an empty file, and the QFile closes it on leaving. The
// file lasts no longer than dir.
QString touch(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

TEST(DraftStorageTest, KeysTellProfilesRoomsAndThreadsApart)
{
    TextMessageEditorStateStorage storage;
    // The second and third drafts differ from the first in one part of the key each: the parent
    // (42 against -1) and the profile ("home" against "work"). With that part ignored, one would
    // overwrite the other.
    storage.insertState(QStringLiteral("work"), stateWith(5, -1, {}, QStringLiteral("work main")));
    storage.insertState(QStringLiteral("work"), stateWith(5, 42, {}, QStringLiteral("work discussion")));
    storage.insertState(QStringLiteral("home"), stateWith(5, -1, {}, QStringLiteral("home main")));
    struct Case
    {
        QString profile;
        qint64 room;
        qint64 parent;
        QString text;
    };
    // No draft was put in for the last two. They give an empty text, yet the state returned still
    // bears the room and parent that were asked for.
    const Case cases[] = {
        {QStringLiteral("work"), 5, -1, QStringLiteral("work main")},
        {QStringLiteral("work"), 5, 42, QStringLiteral("work discussion")},
        {QStringLiteral("home"), 5, -1, QStringLiteral("home main")},
        {QStringLiteral("home"), 5, 42, QString()},
        {QStringLiteral("work"), 6, -1, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.profile.toStdString() + " " + std::to_string(c.parent));
        const TextMessageEditorState state = storage.takeState(StateKey(c.profile, c.room, c.parent));
        EXPECT_EQ(state.text(), c.text);
        EXPECT_EQ(state.roomId(), c.room);
        EXPECT_EQ(state.parentTextMessageId(), c.parent);
        // Taken out: a second take gives the default.
        EXPECT_TRUE(storage.takeState(StateKey(c.profile, c.room, c.parent)).text().isEmpty());
    }
    // Comparing keys would keep the drafts apart even with equal hashes. This checks that the
    // profile name goes into the hash as well.
    EXPECT_NE(qHash(StateKey(QStringLiteral("work"), 5, -1)), qHash(StateKey(QStringLiteral("home"), 5, -1)));
}

TEST(DraftStorageTest, DefaultStateHoldsTheToolBarDefaults)
{
    // 7 and 9 only have to come back unchanged, and the profile name may be empty.
    const TextMessageEditorState state = TextMessageEditorStateStorage::makeDefaultState(StateKey(QString(), 7, 9));
    EXPECT_EQ(state.roomId(), 7);
    EXPECT_EQ(state.parentTextMessageId(), 9);
    EXPECT_EQ(state.editingTextMessageId(), -1);
    EXPECT_EQ(state.quotedTextMessageId(), -1);
    EXPECT_EQ(state.textMessageType(), TextMessageType::Regular);
    EXPECT_EQ(state.textMessagePriority(), TextMessagePriority::Normal);
    EXPECT_EQ(state.textMarkupType(), TextMarkupType::TextPlain);
    EXPECT_EQ(state.issueType(), IssueType::Task);
    EXPECT_EQ(state.issueStatus(), IssueStatus::Backlog);
    EXPECT_TRUE(state.attachmentFiles().isEmpty());
}

TEST(DraftStorageTest, TemporaryFilesOfDraftsNobodyTakesAreDeleted)
{
    QTemporaryDir dir;
    // One file for each fate: the user's own, one dropped by a replacement, one kept across it,
    // and one still stored at the end.
    const QString own = touch(dir, QStringLiteral("own.txt"));
    const QString replaced = touch(dir, QStringLiteral("replaced.png"));
    const QString carried = touch(dir, QStringLiteral("carried.ogg"));
    const QString leftOver = touch(dir, QStringLiteral("left.ogg"));
    {
        TextMessageEditorStateStorage storage;
        // Each pair is a path and whether the file is temporary. Only the temporary ones are the
        // storage's to delete.
        storage.insertState(QStringLiteral("p"), stateWith(1, -1, {{own, false}, {replaced, true}, {carried, true}},
                                                           QStringLiteral("first")));
        // The same key again, so "first" gives way to "second". replaced.png is listed in the old
        // draft alone and is deleted; carried.ogg is in both and must stay, although the draft
        // that first held it goes.
        storage.insertState(QStringLiteral("p"), stateWith(1, -1, {{carried, true}}, QStringLiteral("second")));
        EXPECT_FALSE(QFile::exists(replaced));
        EXPECT_TRUE(QFile::exists(carried));
        storage.insertState(QStringLiteral("p"), stateWith(2, -1, {{leftOver, true}}, QStringLiteral("other room")));
        // Taking the draft hands its files to the taker, so carried.ogg outlives the storage below
        // while left.ogg does not.
        const TextMessageEditorState taken = storage.takeState(StateKey(QStringLiteral("p"), 1, -1));
        EXPECT_EQ(taken.attachmentFiles(), QList<AttachmentFile>({{carried, true}}));
    }
    // The storage went with a draft still in it.
    EXPECT_FALSE(QFile::exists(leftOver));
    // Both remain for different reasons: carried.ogg was taken out in time, and own.txt was never
    // marked as temporary.
    EXPECT_TRUE(QFile::exists(carried));
    EXPECT_TRUE(QFile::exists(own));
}

class PrivateFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(base.isValid());
        ASSERT_TRUE(runtime.isValid());
        // The variable belongs to the whole process, so it is kept for TearDown to put back for
        // the tests that follow.
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", m_savedRuntime); }

    // lstat describes a link itself instead of its target. The mask drops the file type and keeps
    // the permission bits with setuid, setgid and sticky, so a plain private folder gives exactly
    // 0700. A path that can't be read gives 0, which fails that comparison.
    static mode_t modeOf(const QString &path)
    {
        struct stat st;
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }

    QTemporaryDir base;
    QTemporaryDir runtime;

private:
    QByteArray m_savedRuntime;
};

TEST_F(PrivateFolderTest, ANewFolderIsCreatedPrivate)
{
    const QString path = base.filePath(QStringLiteral("ombrix"));
    EXPECT_EQ(PrivateFolder::obtain(path), path);
    EXPECT_EQ(modeOf(path), mode_t(0700));
    // Used again as it is.
    EXPECT_EQ(PrivateFolder::obtain(path), path);
}

TEST_F(PrivateFolderTest, AFolderOthersCouldTamperWithIsReplacedByOneInTheRuntimeFolder)
{
    // The link leads to a real folder, so following it would seem to work.
    QTemporaryDir target;
    struct Case
    {
        const char *name;
        // Puts the obstacle at the path before obtain gets to see it.
        std::function<void(const QString &)> plant;
    };
    const Case cases[] = {
        {"symbolic link", [&](const QString &path) { QFile::link(target.path(), path); }},
        {"writable by the group and others",
         [](const QString &path) {
             // The mode is set in a second step because the umask would take bits away from a
             // folder being created, while chmod sets 0777 exactly.
             QDir().mkpath(path);
             ::chmod(QFile::encodeName(path).constData(), 0777);
         }},
        {"a file", [](const QString &path) { QFile file(path); file.open(QIODevice::WriteOnly); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new parent for each case, so the obstacles don't meet. The runtime folder is shared:
        // the first case creates "ombrix" there and the later ones are given it again.
        QTemporaryDir parent;
        const QString path = parent.filePath(QStringLiteral("ombrix"));
        c.plant(path);
        const QString used = PrivateFolder::obtain(path);
        EXPECT_EQ(used, QDir(runtime.path()).absoluteFilePath(QStringLiteral("ombrix")));
        EXPECT_EQ(modeOf(used), mode_t(0700));
    }
}

TEST_F(PrivateFolderTest, NoPrivateFolderAnywhereGivesNone)
{
    const QString path = base.filePath(QStringLiteral("ombrix"));
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), 0777);
    // Closes the second choice too. With the wanted folder open to others and no runtime folder
    // named, obtain answers with an empty path, which a caller has to check for.
    qputenv("XDG_RUNTIME_DIR", "");
    EXPECT_TRUE(PrivateFolder::obtain(path).isEmpty());
}

} // namespace
