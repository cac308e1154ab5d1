/*
 * Sorts a file by its detected MIME type and answers through the finished signal. Anything that is
 * not a file, not recognised or a playlist gets the default metadata at once. SVG and raster
 * images are read here within the call, while audio and video give an empty result unless a
 * subclass overrides their parse.
 */
#include "impl/MediaFileMetadataParserImpl.h"

#include "image/ImageUtil.h"

#include <QDebug>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPainter>
#include <QSvgRenderer>

namespace media_file_metadata_parser_impl {

MediaFileMetadataParserImpl::MediaFileMetadataParserImpl(const QString &filePath) : m_filePath(filePath) {}

bool MediaFileMetadataParserImpl::isPlaylistMimeType(const QString &name)
{
    static const QStringList playlists = {
        "audio/x-mpegurl", "audio/mpegurl", "application/x-mpegurl", "application/vnd.apple.mpegurl",
        "video/vnd.mpegurl", "audio/x-scpls", "audio/scpls", "application/xspf+xml", "audio/x-ms-asx",
        "video/x-ms-asx", "video/x-ms-wvx", "audio/x-ms-wax", "video/x-ms-wmx", "application/vnd.ms-wpl",
        "application/x-cue", "application/x-smil", "application/smil+xml",
    };
    if (playlists.contains(name))
        return true;
    // A name missing from the list can still be an alias or a descendant of a listed type, so the
    // type's relatives are compared too.
    const QMimeType type = QMimeDatabase().mimeTypeForName(name);
    for (const QString &alias : type.aliases() + type.allAncestors()) {
        if (playlists.contains(alias))
            return true;
    }
    return false;
}

void MediaFileMetadataParserImpl::start()
{
    if (!QFileInfo(m_filePath).isFile()) {
        qCritical() << "Is not a file:" << m_filePath;
        emit finished(MediaFileMetadata());
        return;
    }
    // MatchContent goes by the bytes and not the suffix, so a playlist renamed to clip.mp4 is not
    // taken for a video because of its name.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(m_filePath, QMimeDatabase::MatchContent);
    const QString name = type.name();
    // This test has to come before the prefixes below: "audio/x-scpls" starts with "audio" and
    // would otherwise reach the audio parse.
    if (type.isDefault() || isPlaylistMimeType(name)) {
        emit finished(MediaFileMetadata());
        return;
    }
    // SVG is tested ahead of the general "image" prefix, which it matches as well. Plain XML is
    // tried as SVG too, and the renderer's validity check turns away the rest.
    if (name == QLatin1String("image/svg+xml") || name == QLatin1String("application/xml"))
        parseMetadataFromSvg();
    else if (name.startsWith(QLatin1String("image")))
        parseMetadataFromImage();
    else if (name.startsWith(QLatin1String("audio")))
        parseMetadataFromAudio();
    else if (name.startsWith(QLatin1String("video")) || name == QLatin1String("application/x-matroska")
             || name == QLatin1String("application/vnd.ms-asf"))
        parseMetadataFromVideo();
    else
        emit finished(MediaFileMetadata());
}

void MediaFileMetadataParserImpl::parseMetadataFromSvg()
{
    QSvgRenderer renderer(m_filePath);
    if (!renderer.isValid()) {
        emit finished(MediaFileMetadata());
        return;
    }
    // Fits the drawing into a 256 by 256 box, enlarging small ones: 100x50 becomes 256x128. The
    // resolution reported below is this scaled size, not the one in the file.
    const QSize size = renderer.defaultSize().scaled(256, 256, Qt::KeepAspectRatio);
    MediaFileMetadata metadata;
    if (!size.isEmpty()) {
        QImage image(size, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, which would show wherever the drawing paints nothing.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
        // The painter has to release the image before it is copied into the metadata.
        painter.end();
        metadata.image = image;
        metadata.resolution = size;
    }
    emit finished(metadata);
}

void MediaFileMetadataParserImpl::parseMetadataFromImage()
{
    MediaFileMetadata metadata;
    const QImage image = ImageUtil::loadWithAutoTransform(m_filePath, QByteArray());
    if (!image.isNull()) {
        metadata.image = image;
        metadata.resolution = image.size();
    }
    emit finished(metadata);
}

void MediaFileMetadataParserImpl::parseMetadataFromAudio()
{
    emit finished(MediaFileMetadata());
}

void MediaFileMetadataParserImpl::parseMetadataFromVideo()
{
    emit finished(MediaFileMetadata());
}

} // namespace media_file_metadata_parser_impl
