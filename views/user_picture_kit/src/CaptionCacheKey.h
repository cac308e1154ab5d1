#pragma once

#include <QSize>
#include <QString>

// One rendered caption: the exact text and the image size in device pixels.
class CaptionCacheKey
{
public:
    CaptionCacheKey() = default;
    CaptionCacheKey(const QString &text, const QSize &size);

    const QString &text() const { return m_text; }
    const QSize &size() const { return m_size; }

    bool operator==(const CaptionCacheKey &other) const;
    bool operator!=(const CaptionCacheKey &other) const { return !(*this == other); }
    size_t hashCode(size_t seed) const;

private:
    QString m_text;
    QSize m_size;
};

size_t qHash(const CaptionCacheKey &key, size_t seed = 0);
