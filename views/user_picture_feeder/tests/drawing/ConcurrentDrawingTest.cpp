/*
 * Puts the shared caches under load from many threads at once: workers build tasks and draw them
 * in place with createImage(), while the main thread keeps removing entries that they are using.
 * Workers report through atomic counters, which are checked after the threads have been joined.
 */
#include "impl/DrawUserPictureTask.h"

#include "testkit/EncodedImages.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using namespace user_picture_feeder_impl;

// Eight threads draw pictures with every overlay from one set of shared caches while the
// GUI thread drops decoded pictures and charts as picture and ping events would.
TEST(ConcurrentDrawingTest, EightThreadsDrawWhilePictureEventsArrive)
{
    const UserPictureFeederSharedCaches caches(std::make_shared<UserPictureFeederCaches>());
    UserPictureOptions options;
    options.m_cornerRadiusInDip = 32767;
    options.m_paddingInDip = 2;
    options.m_isUserDisplayNameVisible = true;
    options.m_isUserIntercomSummaryVisible = true;
    options.m_isUserPingScoresVisible = true;
    options.m_isUserPresenceStatusIndicatorVisible = true;
    options.m_isUserRoleIndicatorVisible = true;
    const QList<QByteArray> pictures = {testkit::encodedImage(QSize(64, 64), Qt::red),
                                        testkit::encodedImage(QSize(48, 64), Qt::blue, "JPEG")};

    std::atomic<bool> stop{false};
    std::atomic<int> drawn{0};
    std::atomic<int> wrong{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back(QThread::create([&, t] {
            for (int i = 0; i < 25 && !stop; ++i) {
                // Users 1 to 4 rotate with a shift per thread, so threads meet on the same cache
                // entries: at i = 0, threads 0 and 4 both draw user 1.
                const qint64 userId = 1 + (i + t) % 4;
                const double ratio = t % 2 ? 2.0 : 1.0;
                const DrawUserPictureTaskOptions taskOptions(
                    QSize(64, 64), DpiInfo(96, 96, ratio), 10, userId, 1, options,
                    UserIntercomSummary(userId, {10}, {10}, {10}, {10}), {{qint16(i * 20), 700}},
                    i % 5 ? UserStatus::Active : UserStatus::Suspended, PresenceStatus::Away, i % 2 == 0, i % 3 == 0);
                // Each thread has its own feeder id, since a new task cancels the registered task
                // of the same feeder.
                DrawUserPictureTask task(5000 + t, QStringLiteral("User %1").arg(userId),
                                         UserPicture(userId, pictures.at(i % 2), UserPictureProperties(), 1, 1),
                                         taskOptions, caches);
                task.setAutoDelete(false);
                const QImage image = task.createImage();
                // 64 x 64 dip must give 128 x 128 pixels on the odd threads, which use ratio 2.
                if (image.size() != QSize(64, 64) * ratio)
                    ++wrong;
                ++drawn;
            }
        }));
        threads.back()->start();
    }
    // Removing goes on until all 200 pictures are drawn.
    while (drawn < 8 * 25) {
        for (qint64 userId = 1; userId <= 4; ++userId) {
            caches->decodedPictures.remove(userId);
            caches->pingScores.removeIf([userId](const PingScoresIndicatorCacheKey &key) { return key.userId() == userId; });
        }
        QThread::yieldCurrentThread();
    }
    // The count can reach 200 while a lambda is still returning, and the lambdas refer to locals,
    // so the threads are joined first.
    for (auto &thread : threads)
        thread->wait();
    EXPECT_EQ(drawn.load(), 8 * 25);
    EXPECT_EQ(wrong.load(), 0);
}
