/*
 * Feeds the editor clipboard data and simulated drags, and checks whether content ends up as text
 * in the control or as a signal to the host. Plain text is inserted, while files and images go out
 * through sendFiles and sendImage. Tests query canPaste() and also call paste() directly, because
 * the two must agree. Real files are made in a temporary directory, wrapped by urls() and
 * delivered by drop(). The sendFilesAllowed setting in m_config decides whether files and images
 * are taken.
 */
#include "../fixtures/EditorFixture.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

using editor_test::EditorFixture;

namespace {

class PasteAndDropTest : public EditorFixture
{
protected:
    // Creates a one-byte file below the temporary directory and returns its path. The parent
    // folders are made first because opening a QFile does not create them. The file is closed when
    // the local QFile goes out of scope, before the caller uses the path.
    QString makeFile(const QString &relativePath)
    {
        const QString path = m_files.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        return path;
    }

    static std::unique_ptr<QMimeData> urls(const QStringList &paths)
    {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> list;
        for (const QString &path : paths)
            list.append(QUrl::fromLocalFile(path));
        data->setUrls(list);
        // The paths are also offered as text, so a test can notice if the editor falls back to
        // inserting them.
        data->setText(paths.join(QLatin1Char('\n')));
        return data;
    }

    // A drop as the platform delivers it: enter, move, drop on the viewport.
    bool drop(const QMimeData *data)
    {
        QWidget *viewport = editor()->viewport();
        const QPoint at = viewport->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        // A refused move ends the drag here and no drop event is sent, so false means refused
        // either while moving or at the drop.
        if (!move.isAccepted())
            return false;
        QDropEvent dropEvent(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &dropEvent);
        return dropEvent.isAccepted();
    }

    // Removed with its contents when the test object is destroyed, so files do not carry over
    // between tests.
    QTemporaryDir m_files;
};

TEST_F(PasteAndDropTest, RichTextPasteInsertsPlainTextAsOneStep)
{
    type(QStringLiteral("say "));
    QMimeData rich;
    rich.setHtml(QStringLiteral("<b>bold</b> <i>words</i>"));
    rich.setText(QStringLiteral("bold words"));
    ASSERT_TRUE(m_control->canPaste(rich));
    m_control->paste(rich);
    EXPECT_EQ(m_control->text(), QStringLiteral("say bold words"));
    // toHtml() would write bold text with this weight, so its absence shows that the formatting
    // was left behind.
    EXPECT_FALSE(document()->toHtml().contains(QLatin1String("font-weight:700")));
    EXPECT_TRUE(editor()->hasFocus());
    m_control->undo();
    EXPECT_EQ(m_control->text(), QStringLiteral("say "));

    // HTML with no plain-text version beside it is not accepted, not even by stripping the tags.
    QMimeData htmlOnly;
    htmlOnly.setHtml(QStringLiteral("<p>only <u>html</u></p>"));
    EXPECT_FALSE(m_control->canPaste(htmlOnly));
}

TEST_F(PasteAndDropTest, DroppedFilesReachTheHostAsPaths)
{
    QSignalSpy files(m_control.data(), &TextMessageEditor::sendFiles);
    const QString one = makeFile(QStringLiteral("one.txt"));
    const QString two = makeFile(QStringLiteral("two.txt"));
    const auto data = urls({one, two});
    ASSERT_TRUE(drop(data.get()));
    ASSERT_EQ(files.count(), 1);
    EXPECT_EQ(files.at(0).at(0).toStringList(), (QStringList{one, two}));
    EXPECT_TRUE(m_control->isEmpty()) << "the paths are not inserted as text";
}

TEST_F(PasteAndDropTest, AFolderGivesAtMostFiftyFiles)
{
    for (int i = 0; i < 60; ++i)
        makeFile(QStringLiteral("folder/file%1.txt").arg(i));
    QSignalSpy files(m_control.data(), &TextMessageEditor::sendFiles);
    // The folder itself is the single dropped URL. Its 60 files are cut to 50 in one signal, and
    // the test does not fix which 50.
    const auto data = urls({m_files.filePath(QStringLiteral("folder"))});
    ASSERT_TRUE(drop(data.get()));
    ASSERT_EQ(files.count(), 1);
    EXPECT_EQ(files.at(0).at(0).toStringList().size(), 50);
}

TEST_F(PasteAndDropTest, FilesAndImagesDoNothingWhileSendingFilesIsNotAllowed)
{
    // Set without emitting updated(), so the control has to read the setting when data arrives.
    m_config.sendFilesAllowed = false;
    QSignalSpy files(m_control.data(), &TextMessageEditor::sendFiles);
    QSignalSpy images(m_control.data(), &TextMessageEditor::sendImage);
    const auto data = urls({makeFile(QStringLiteral("one.txt"))});
    EXPECT_FALSE(m_control->canPaste(*data));
    EXPECT_FALSE(drop(data.get()));
    // Called although canPaste() said no: paste() must refuse by itself.
    m_control->paste(*data);
    QMimeData image;
    image.setImageData(QImage(4, 4, QImage::Format_ARGB32));
    EXPECT_FALSE(m_control->canPaste(image));
    m_control->paste(image);
    EXPECT_EQ(files.count(), 0);
    EXPECT_EQ(images.count(), 0);
    EXPECT_TRUE(m_control->isEmpty()) << "not even the file's text is inserted";
}

TEST_F(PasteAndDropTest, APastedImageIsSentWhenAllowed)
{
    QSignalSpy images(m_control.data(), &TextMessageEditor::sendImage);
    // Unequal sides let the size check below notice swapped dimensions.
    QImage picture(8, 6, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    QMimeData image;
    image.setImageData(picture);
    ASSERT_TRUE(m_control->canPaste(image));
    m_control->paste(image);
    ASSERT_EQ(images.count(), 1);
    EXPECT_EQ(images.at(0).at(0).value<QImage>().size(), QSize(8, 6));

    // A format that is neither text, URLs nor an image is refused.
    QMimeData nothing;
    nothing.setData(QStringLiteral("application/x-unknown"), "?");
    EXPECT_FALSE(m_control->canPaste(nothing));
}

} // namespace
