#pragma once

#include "CaptionCacheKey.h"

#include <QImage>

// One caption rendered for its key: white text on a soft dark halo, exactly the key's
// size (null for an empty size), with the time of its last use on the green timers'
// clock.
class CaptionCacheItem
{
public:
    explicit CaptionCacheItem(const CaptionCacheKey &key);

    const CaptionCacheKey &key() const { return m_key; }
    const QImage &image() const { return m_image; }
    qint64 lastAccess() const { return m_lastAccess; }
    void touch();

    static QImage render(const QString &text, const QSize &size);

private:
    CaptionCacheKey m_key;
    QImage m_image;
    qint64 m_lastAccess;
};
