/*
 * Reads audio and video by loading the file into a QMediaPlayer and waiting for its signals. Both
 * parse overrides return as soon as the source is set, so the object must stay alive on a thread
 * with a running event loop until finished is emitted. Loaded media leads to readResult(), which
 * collects the tags; invalid media and player errors answer with default metadata.
 */
#include "impl/platforms/qt/MediaFileMetadataParserImplQt.h"

#include <QDebug>
#include <QMediaMetaData>
#include <QUrl>

namespace media_file_metadata_parser_impl {

MediaFileMetadataParserImplQt::MediaFileMetadataParserImplQt(const QString &filePath)
    : MediaFileMetadataParserImpl(filePath)
{
}

void MediaFileMetadataParserImplQt::parseMetadataFromAudio()
{
    loadIntoPlayer();
}

void MediaFileMetadataParserImplQt::parseMetadataFromVideo()
{
    loadIntoPlayer();
}

void MediaFileMetadataParserImplQt::loadIntoPlayer()
{
    // Created here and not in the constructor, the player belongs to the thread that runs the
    // parse. As a child it is deleted together with this object.
    m_player = new QMediaPlayer(this);
    // The signals are connected before setSource(), so a status or error raised while the source
    // is being set is not missed.
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
            &MediaFileMetadataParserImplQt::onPlayerMediaStatusChanged);
    connect(m_player, &QMediaPlayer::errorOccurred, this, &MediaFileMetadataParserImplQt::onPlayerError);
    m_player->setSource(QUrl::fromLocalFile(m_filePath));
}

void MediaFileMetadataParserImplQt::onPlayerMediaStatusChanged(QMediaPlayer::MediaStatus status)
{
    // Other states, such as loading or buffering, are passed over, and the parse keeps waiting.
    if (status == QMediaPlayer::LoadedMedia) {
        readResult();
    } else if (status == QMediaPlayer::InvalidMedia) {
        qCritical().noquote() << m_filePath + " - invalid media";
        emit finished(MediaFileMetadata());
    }
}

void MediaFileMetadataParserImplQt::onPlayerError(QMediaPlayer::Error error, const QString &errorString)
{
    qCritical().noquote() << m_filePath + " - player error: " << error << errorString;
    emit finished(MediaFileMetadata());
}

void MediaFileMetadataParserImplQt::readResult()
{
    // The player can report LoadedMedia more than once; only the first report is turned into a
    // result.
    if (m_handled)
        return;
    m_handled = true;
    const QMediaMetaData tags = m_player->metaData();
    // A missing tag leaves the field at its default instead of overwriting it.
    const auto text = [&tags](QMediaMetaData::Key key, QString *field) {
        const QVariant value = tags.value(key);
        if (!value.isNull())
            *field = value.toString();
    };
    // The same for numbers. The fields are integers, so a fractional frame rate loses its
    // fraction.
    const auto number = [&tags](QMediaMetaData::Key key, int *field) {
        const QVariant value = tags.value(key);
        if (!value.isNull())
            *field = value.toInt();
    };
    text(QMediaMetaData::Title, &m_metadata.title);
    text(QMediaMetaData::Author, &m_metadata.author);
    text(QMediaMetaData::Comment, &m_metadata.comment);
    text(QMediaMetaData::AlbumTitle, &m_metadata.albumTitle);
    text(QMediaMetaData::AlbumArtist, &m_metadata.albumArtist);
    text(QMediaMetaData::ContributingArtist, &m_metadata.contributingArtist);
    text(QMediaMetaData::Genre, &m_metadata.genre);
    if (const QVariant value = tags.value(QMediaMetaData::Resolution); !value.isNull())
        m_metadata.resolution = value.toSize();
    if (const QVariant value = tags.value(QMediaMetaData::Duration); !value.isNull())
        m_metadata.durationInMilliseconds = value.toLongLong();
    number(QMediaMetaData::TrackNumber, &m_metadata.trackNumber);
    number(QMediaMetaData::AudioBitRate, &m_metadata.audioBitRate);
    number(QMediaMetaData::VideoFrameRate, &m_metadata.videoFrameRate);
    number(QMediaMetaData::VideoBitRate, &m_metadata.videoBitRate);

    // Cover art is preferred, and the thumbnail is consulted only when there is none.
    QVariant picture = tags.value(QMediaMetaData::CoverArtImage);
    if (picture.isNull())
        picture = tags.value(QMediaMetaData::ThumbnailImage);
    // A variant that holds no image converts to a null QImage, which the next check drops.
    const QImage image = picture.value<QImage>();
    if (!image.isNull())
        m_metadata.image = image;
    // Zero means that the tag was absent or itself zero; the player's own duration then fills in.
    if (m_metadata.durationInMilliseconds == 0)
        m_metadata.durationInMilliseconds = m_player->duration();
    emit finished(m_metadata);
}

} // namespace media_file_metadata_parser_impl
