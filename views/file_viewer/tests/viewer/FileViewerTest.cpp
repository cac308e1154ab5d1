// Which viewer a file gets: pictures first, then media by the player's extensions, else
// none; and the names of the media types.
#include "FileViewer.h"
#include "impl/ImageViewer.h"
#include "MediaPlayer.h"
#include "impl/MediaViewer.h"
#include "impl/SvgImageDisplayWidget.h"

#include "testkit/LogCapture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace file_viewer_impl;

namespace {

TEST(FileViewerTest, CreateInstanceChoosesTheViewerByTheFile)
{
    QTemporaryDir dir;
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // A complete drawing, written under two suffixes below, to show that the content and not the
    // name makes it a picture.
    const QByteArray svg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                         "<rect width=\"10\" height=\"10\" fill=\"#00ff00\"/></svg>");
    struct Case
    {
        const char *fileName;
        // Left empty for the rows that get a real PNG, which the check for drawings further down
        // relies on.
        QByteArray content;
        // True when the file is to be saved from `picture`; otherwise `content` is written as it
        // stands.
        bool isPicture;
        // Null for no viewer.
        const char *mediaType;
    };
    const Case cases[] = {
        {"photo.png", QByteArray(), true, "Image"},
        {"PHOTO.PNG", QByteArray(), true, "Image"},
        {"drawing.svg", svg, false, "Image"},
        // Parsed as a drawing, whatever the suffix.
        {"drawing.txt", svg, false, "Image"},
        {"clip.mp4", "not really a film", false, "Video"},
        {"clip.MKV", "not really a film", false, "Video"},
        {"song.mp3", "not really a song", false, "Audio"},
        // The player judges by the part after the last dot.
        {"clip.final.mp4", "not really a film", false, "Video"},
        {"report.pdf", "%PDF-1.4", false, nullptr},
        {"notes.txt", "plain words", false, nullptr},
        {"no-extension", "plain words", false, nullptr},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.fileName));
        if (c.isPicture) {
            // The format is given outright, so the suffix under test has no say in what is
            // written.
            ASSERT_TRUE(picture.save(path, "PNG")) << c.fileName;
        } else {
            QFile file(path);
            // The file object ends with this block, so the content is closed and on disk before a
            // viewer looks at it.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << c.fileName;
            file.write(c.content);
        }
        // There is no parent, so the test owns the viewer and destroys it before the next case.
        std::unique_ptr<FileViewer> viewer(FileViewer::createInstance(path, nullptr));
        if (!c.mediaType) {
            // Plain text gets no viewer here, while the same suffix with a drawing inside does.
            EXPECT_EQ(viewer, nullptr) << c.fileName;
            continue;
        }
        ASSERT_NE(viewer, nullptr) << c.fileName;
        EXPECT_EQ(viewer->mediaType().name(), QString::fromLatin1(c.mediaType)) << c.fileName;
        // The title is the whole path, not just the file name.
        EXPECT_EQ(viewer->windowTitle(), path) << c.fileName;
        if (viewer->mediaType() == FileViewerMediaType::Image) {
            EXPECT_NE(qobject_cast<ImageViewer *>(viewer.get()), nullptr) << c.fileName;
            const bool isDrawing = qobject_cast<SvgImageDisplayWidget *>(
                                       static_cast<ImageViewer *>(viewer.get())->displayWidget())
                != nullptr;
            // Among the picture rows only the drawings carry content, so a filled `content` stands
            // for an expected SVG widget and an empty one for a raster widget.
            EXPECT_EQ(isDrawing, !c.content.isEmpty()) << c.fileName;
        } else {
            auto *media = qobject_cast<MediaViewer *>(viewer.get());
            ASSERT_NE(media, nullptr) << c.fileName;
            // It plays at once.
            EXPECT_FALSE(media->player()->isPaused()) << c.fileName;
        }
    }
    // A picture file that is not there.
    EXPECT_EQ(FileViewer::createInstance(dir.filePath(QStringLiteral("missing.png")), nullptr), nullptr);
}

TEST(FileViewerTest, InMemoryPictureAlwaysGetsAViewer)
{
    // A null picture gets a viewer as well, unlike a missing file, which yields none. The pixels
    // of the second are never filled, as the checks do not depend on them.
    for (const QImage &image : {QImage(), QImage(8, 8, QImage::Format_ARGB32)}) {
        std::unique_ptr<FileViewer> viewer(FileViewer::createInstance(image, QStringLiteral("name"), nullptr));
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->mediaType(), FileViewerMediaType::Image);
        EXPECT_EQ(viewer->windowTitle(), QStringLiteral("name"));
    }
}

TEST(FileViewerTest, MediaTypeNames)
{
    EXPECT_EQ(FileViewerMediaType(FileViewerMediaType::Document).name(), QStringLiteral("Document"));
    EXPECT_EQ(FileViewerMediaType(FileViewerMediaType::Image).name(), QStringLiteral("Image"));
    EXPECT_EQ(FileViewerMediaType(FileViewerMediaType::Video).name(), QStringLiteral("Video"));
    EXPECT_EQ(FileViewerMediaType(FileViewerMediaType::Audio).name(), QStringLiteral("Audio"));
    // Must exist before the call below, whose log line it is to catch.
    testkit::LogCapture log;
    // A value outside the named types gives its number as the name and leaves a log entry, so an
    // unknown type neither fails nor passes unnoticed.
    EXPECT_EQ(FileViewerMediaType(static_cast<FileViewerMediaType::Value>(7)).name(), QStringLiteral("7"));
    EXPECT_TRUE(log.anyContains(QStringLiteral("Unhandled m_value:")));
}

} // namespace
