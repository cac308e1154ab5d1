#pragma once

#include "impl/MediaFileMetadataParserImpl.h"

#include <QMediaPlayer>

namespace media_file_metadata_parser_impl {

// Audio and video through Qt Multimedia's player: tags, cover art and duration once
// the media is loaded; nothing is played.
class MediaFileMetadataParserImplQt : public MediaFileMetadataParserImpl
{
    Q_OBJECT

public:
    explicit MediaFileMetadataParserImplQt(const QString &filePath);

protected:
    void parseMetadataFromAudio() override;
    void parseMetadataFromVideo() override;

private slots:
    void onPlayerMediaStatusChanged(QMediaPlayer::MediaStatus status);
    void onPlayerError(QMediaPlayer::Error error, const QString &errorString);

private:
    void loadIntoPlayer();
    void readResult();

    MediaFileMetadata m_metadata;
    QMediaPlayer *m_player = nullptr;
    bool m_handled = false;
};

} // namespace media_file_metadata_parser_impl
