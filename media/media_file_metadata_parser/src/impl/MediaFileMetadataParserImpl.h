#pragma once

#include "MediaFileMetadata.h"

#include <QObject>
#include <QString>

namespace media_file_metadata_parser_impl {

// Recognises the file by its content and dispatches to the parse of its kind.
class MediaFileMetadataParserImpl : public QObject
{
    Q_OBJECT

public:
    explicit MediaFileMetadataParserImpl(const QString &filePath);

    void start();

    // Playlists may name other files and URLs; they are never opened.
    static bool isPlaylistMimeType(const QString &mimeTypeName);

signals:
    void finished(const MediaFileMetadata &metadata);

protected:
    virtual void parseMetadataFromImage();
    virtual void parseMetadataFromAudio();
    virtual void parseMetadataFromVideo();
    void parseMetadataFromSvg();

    QString m_filePath;
};

} // namespace media_file_metadata_parser_impl
