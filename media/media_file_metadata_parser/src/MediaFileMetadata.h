#pragma once

#include <QImage>
#include <QMetaType>
#include <QSize>
#include <QString>

// What can be shown of a media file without playing it. The default value is the
// empty result.
class MediaFileMetadata
{
public:
    QString title;
    QString author;
    QString comment;
    QString albumTitle;
    QString albumArtist;
    QString contributingArtist;
    QString genre;
    QImage image;
    QSize resolution;
    qint64 durationInMilliseconds = 0;
    int trackNumber = 0;
    int audioBitRate = 0;
    int videoFrameRate = 0;
    int videoBitRate = 0;
};

Q_DECLARE_METATYPE(MediaFileMetadata)
