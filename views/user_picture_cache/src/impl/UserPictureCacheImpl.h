#pragma once

#include "UserPictureCache.h"
#include "impl/UserPictureCacheItem.h"
#include "impl/UserPictureCacheKey.h"

#include <QHash>

class EngineEvent;
class GreenTimer;

namespace user_picture_cache_impl {

class UserPictureCacheImpl : public UserPictureCache
{
    Q_OBJECT

public:
    static constexpr qint64 ServiceIntervalMs = 60000;
    static constexpr qint64 MaxUnusedMs = 300000;

    explicit UserPictureCacheImpl(ViewContext *viewContext);
    ~UserPictureCacheImpl() override;

    const QImage &userPicture(qint64 userId, const QSize &size, double cornerRadius, double devicePixelRatio,
                              const QColor &borderColor) override;

    int itemCount() const { return m_items.size(); }
    qint64 startedTaskCount() const { return m_startedTaskCount; }

private slots:
    void onEngineEvent(const EngineEvent &event);
    void onService();

private:
    // A result made from data read before the user's picture changed is dropped.
    void onCreateUserPictureTaskDone(const UserPictureCacheKey &key, const QImage &image, qint64 pictureGeneration);
    void startCreateUserPictureTask(const UserPictureCacheKey &key);
    void deleteAllItemsByUserId(qint64 userId);

    ViewContext *m_viewContext;
    QHash<UserPictureCacheKey, UserPictureCacheItem> m_items;
    // Per user, how many times the stored picture changed while this cache lived.
    QHash<qint64, qint64> m_pictureGenerations;
    GreenTimer *m_serviceTimer;
    qint64 m_startedTaskCount = 0;
};

} // namespace user_picture_cache_impl
