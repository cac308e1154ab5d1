/*
 * Checks how MimeUtil extracts local files from dropped or pasted data and decides whether that
 * data holds an image. The tests fill a QMimeData by hand with addresses, text or raw formats;
 * those about files first create them in a temporary folder. The path functions keep existing
 * local files only, while the image check goes by names and formats and works with files that do
 * not exist. The limit tested on listFilesRecursively applies to each address separately in
 * toLocalFilesPathsRecursively.
 */
#include "misc/MimeUtil.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class MimeUtilTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    // Creates empty files named f0, f1 and so on, up to count - 1, and the folder with its parents
    // if needed.
    void makeFiles(const QString &folder, int count) const
    {
        QDir().mkpath(path(folder));
        for (int i = 0; i < count; ++i) {
            QFile f(path(folder + QStringLiteral("/f%1").arg(i)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }

    static QUrl local(const QString &p) { return QUrl::fromLocalFile(p); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(MimeUtilTest, LocalFilesAndPaths)
{
    makeFiles(QStringLiteral("d"), 2);
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("https://example.com/x")), local(path(QStringLiteral("missing"))),
                  local(path(QStringLiteral("d/f1"))), local(path(QStringLiteral("d")))});
    EXPECT_TRUE(MimeUtil::containsLocalFiles(&data));
    // The web address and the missing file drop out and the order of the rest is kept. A folder is
    // returned as itself, not as its content.
    EXPECT_EQ(MimeUtil::toLocalFilesPaths(&data),
              QStringList({path(QStringLiteral("d/f1")), path(QStringLiteral("d"))}));

    QMimeData remoteOnly;
    remoteOnly.setUrls({QUrl(QStringLiteral("https://example.com/x")), local(path(QStringLiteral("missing")))});
    EXPECT_FALSE(MimeUtil::containsLocalFiles(&remoteOnly));
    EXPECT_TRUE(MimeUtil::toLocalFilesPaths(&remoteOnly).isEmpty());

    // Text alone carries no addresses, and a null pointer is treated like data without files.
    QMimeData textOnly;
    textOnly.setText(QStringLiteral("hello"));
    EXPECT_FALSE(MimeUtil::containsLocalFiles(&textOnly));
    EXPECT_FALSE(MimeUtil::containsLocalFiles(nullptr));
}

TEST_F(MimeUtilTest, ListFilesRecursivelyHonoursTheLimit)
{
    makeFiles(QStringLiteral("ten"), 10);
    EXPECT_EQ(MimeUtil::listFilesRecursively(QFileInfo(path(QStringLiteral("ten"))), 3).size(), 3);
    EXPECT_EQ(MimeUtil::listFilesRecursively(QFileInfo(path(QStringLiteral("ten"))), 50).size(), 10);
    // Zero and negative limits give an empty list; they do not mean "no limit".
    EXPECT_TRUE(MimeUtil::listFilesRecursively(QFileInfo(path(QStringLiteral("ten"))), 0).isEmpty());
    EXPECT_TRUE(MimeUtil::listFilesRecursively(QFileInfo(path(QStringLiteral("ten"))), -1).isEmpty());
    // A file given in place of a folder is listed as its own single entry.
    EXPECT_EQ(MimeUtil::listFilesRecursively(QFileInfo(path(QStringLiteral("ten/f1"))), 5).size(), 1);
    EXPECT_TRUE(MimeUtil::listFilesRecursively(QFileInfo(path(QStringLiteral("missing"))), 5).isEmpty());

    // Nested folders share the limit.
    makeFiles(QStringLiteral("nest/a"), 4);
    makeFiles(QStringLiteral("nest/b"), 4);
    makeFiles(QStringLiteral("nest"), 1);
    // There are 4 + 4 + 1 = 9 files. No single folder reaches 6, so a limit counted per folder
    // would let all 9 through.
    EXPECT_EQ(MimeUtil::listFilesRecursively(QFileInfo(path(QStringLiteral("nest"))), 6).size(), 6);
    EXPECT_EQ(MimeUtil::listFilesRecursively(QFileInfo(path(QStringLiteral("nest"))), 100).size(), 9);

    // Hidden entries are not listed.
    QFile hidden(path(QStringLiteral("nest/.secret")));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.close();
    EXPECT_EQ(MimeUtil::listFilesRecursively(QFileInfo(path(QStringLiteral("nest"))), 100).size(), 9);
}

TEST_F(MimeUtilTest, ListingTerminatesOnALinkLoop)
{
    makeFiles(QStringLiteral("loop/sub"), 2);
    ASSERT_TRUE(QFile::link(path(QStringLiteral("loop")), path(QStringLiteral("loop/sub/back"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("loop/sub/f0")), path(QStringLiteral("loop/file-link"))));
    // fileName() is the name of the link and not of its target, so file-link stands beside f0.
    const QList<QFileInfo> files = MimeUtil::listFilesRecursively(QFileInfo(path(QStringLiteral("loop"))), 1000);
    QSet<QString> names;
    for (const QFileInfo &f : files)
        names.insert(f.fileName());
    // The link to a file is a file; the link to the folder is not entered.
    EXPECT_EQ(names, QSet<QString>({QStringLiteral("f0"), QStringLiteral("f1"), QStringLiteral("file-link")}));
}

TEST_F(MimeUtilTest, RecursivePathsLimitPerUrl)
{
    makeFiles(QStringLiteral("one"), 40);
    makeFiles(QStringLiteral("two"), 40);
    QMimeData data;
    data.setUrls({local(path(QStringLiteral("one"))), QUrl(QStringLiteral("https://example.com/")),
                  local(path(QStringLiteral("two")))});
    const QStringList paths = MimeUtil::toLocalFilesPathsRecursively(&data, 50);
    // Each folder stays below 50, so 40 + 40 = 80 paths come back, more than the limit itself.
    // With 30 both folders are cut, which gives 60. The web address between them adds nothing.
    EXPECT_EQ(paths.size(), 80);
    for (const QString &p : paths)
        EXPECT_TRUE(QFileInfo(p).isAbsolute());
    EXPECT_EQ(MimeUtil::toLocalFilesPathsRecursively(&data, 30).size(), 60);
}

TEST_F(MimeUtilTest, ContainsImage)
{
    QMimeData photo;
    // The suffix is compared without regard to case, and the file need not exist.
    photo.setUrls({local(QStringLiteral("/nowhere/Photo.JPG"))});
    EXPECT_TRUE(MimeUtil::containsImage(&photo));

    QMimeData textFirst;
    // The first address decides: the picture in second place does not count. Image data added next
    // to the addresses still turns the answer to true.
    textFirst.setUrls({local(QStringLiteral("/nowhere/notes.txt")), local(QStringLiteral("/nowhere/pic.png"))});
    EXPECT_FALSE(MimeUtil::containsImage(&textFirst));
    textFirst.setData(QStringLiteral("image/bmp"), QByteArray("BM"));
    EXPECT_TRUE(MimeUtil::containsImage(&textFirst));

    QMimeData fake;
    // The name "png" has no dot and therefore no suffix.
    fake.setUrls({local(QStringLiteral("/nowhere/png"))});
    EXPECT_FALSE(MimeUtil::containsImage(&fake));

    QMimeData formats;
    // This spelling is accepted although the registered type is image/jpeg; GIF data is not
    // accepted.
    formats.setData(QStringLiteral("image/jpg"), QByteArray("x"));
    EXPECT_TRUE(MimeUtil::containsImage(&formats));
    QMimeData gif;
    gif.setData(QStringLiteral("image/gif"), QByteArray("x"));
    EXPECT_FALSE(MimeUtil::containsImage(&gif));

    QMimeData image;
    // An image set directly is held in Qt's own format, not as one of the image types above.
    image.setImageData(QImage(2, 2, QImage::Format_RGB32));
    EXPECT_TRUE(MimeUtil::containsImage(&image));

    EXPECT_FALSE(MimeUtil::containsImage(nullptr));
}
