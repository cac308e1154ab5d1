/*
 * Compares and hashes a caption's text, width and height, so that equal keys hash equally, as
 * QHash requires.
 */
#include "CaptionCacheKey.h"

#include <QHash>

CaptionCacheKey::CaptionCacheKey(const QString &text, const QSize &size)
    : m_text(text)
    , m_size(size)
{
}

bool CaptionCacheKey::operator==(const CaptionCacheKey &other) const
{
    return m_text == other.m_text && m_size.width() == other.m_size.width()
        && m_size.height() == other.m_size.height();
}

size_t CaptionCacheKey::hashCode(size_t seed) const
{
    // The sum ignores which side is which: 30 x 10 and 10 x 30 collide, and operator== tells them
    // apart.
    return qHash(m_text, seed) + qHash(m_size.width(), seed) + qHash(m_size.height(), seed);
}

size_t qHash(const CaptionCacheKey &key, size_t seed)
{
    return key.hashCode(seed);
}
