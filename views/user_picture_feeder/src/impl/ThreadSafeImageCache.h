#pragma once

#include <QHash>
#include <QImage>
#include <QReadLocker>
#include <QReadWriteLock>
#include <QWriteLocker>

namespace user_picture_feeder_impl {

// Images by key behind a read-write lock of their own, shared by the GUI thread and the
// drawing tasks: lookups under the read lock, changes under the write lock. The first
// image stored for a key stays.
template <typename Key>
class ThreadSafeImageCache
{
public:
    // A copy, or a null image when the key is absent.
    QImage image(const Key &key) const
    {
        QReadLocker locker(&m_lock);
        return m_images.value(key);
    }

    // A null image changes nothing; neither does a key that is present already.
    void insertImage(const Key &key, const QImage &image)
    {
        if (image.isNull())
            return;
        {
            QReadLocker locker(&m_lock);
            if (m_images.contains(key))
                return;
        }
        QWriteLocker locker(&m_lock);
        // Another task may have stored one between the two locks.
        if (!m_images.contains(key))
            m_images.insert(key, image);
    }

    void remove(const Key &key)
    {
        QWriteLocker locker(&m_lock);
        m_images.remove(key);
    }

    template <typename Predicate>
    void removeIf(Predicate predicate)
    {
        QWriteLocker locker(&m_lock);
        m_images.removeIf([&](const auto &entry) { return predicate(entry.key()); });
    }

    int size() const
    {
        QReadLocker locker(&m_lock);
        return m_images.size();
    }

private:
    mutable QReadWriteLock m_lock;
    QHash<Key, QImage> m_images;
};

} // namespace user_picture_feeder_impl
