// User pictures as the views get them, against plain QImage and QPainter code in the same
// run: 1,000 stored pictures (PNG and JPEG) made into 64 x 64 round, outlined pictures at
// ratio 2 by the user picture cache's task; 1,000 live pictures with every overlay (name,
// intercom icons, ping chart, status and role tags) by the feeder's drawing task; and the
// cost of a cached request (the cache's key and hash lookup) beside one cold drawing.
#include "RatioReporter.h"

#include "impl/CreateUserPictureTask.h"
#include "impl/DrawUserPictureTask.h"
#include "impl/UserPictureCacheItem.h"
#include "impl/UserPictureCacheKey.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// Every benchmark that walks the stored pictures uses this count, and user ids run from 1 to it.
constexpr int PictureCount = 1000;
constexpr double Ratio = 2.0;
const QSize LogicalSize(64, 64);
// LogicalSize times Ratio, 64 * 2 = 128 on each side. The three constants have to change together,
// or the baseline would draw another number of pixels than the tasks do.
const QSize PixelSize(128, 128);
const QColor Outline(0, 0, 0, 64);

// Creates the one QGuiApplication on the first call and does nothing on later ones. Benchmarks
// that draw call it before their timed loop, so starting Qt is not measured.
void ensureApplication()
{
    static QGuiApplication *app = [] {
        // A platform set from outside wins; otherwise the offscreen one lets the benchmark run
        // without a display. Qt reads the variable while the application is constructed, so it has
        // to be set first.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so
        // these are static and not locals of the lambda.
        static int argc = 1;
        static char name[] = "bench_user_pictures";
        static char *argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

// 1,000 different camera-like pictures of 240 x 180, every other one a JPEG.
const QList<QByteArray> &storedPictures()
{
    // Built on the first call and kept until exit. Benchmarks call this once before their loop so
    // that drawing and encoding the pictures stays out of the timing.
    static const QList<QByteArray> pictures = [] {
        QList<QByteArray> result;
        for (int i = 0; i < PictureCount; ++i) {
            QImage image(240, 180, QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y) {
                // Pixel (5, 7) of picture 10 gets red 15, green 14 + 30 = 44 and blue 12 + 70 =
                // 82.
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    line[x] = qRgb((x + i) % 256, (y * 2 + i * 3) % 256, (x + y + i * 7) % 256);
            }
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            // Odd indexes become JPEG at quality 90, even ones PNG. A QBuffer has no file name to
            // tell the format from, so it is named here.
            image.save(&buffer, i % 2 ? "JPEG" : "PNG", 90);
            result.append(bytes);
        }
        return result;
    }();
    return pictures;
}

// ---- the baseline: the same decoding, scaling and rounding with plain calls ------------

QImage plainRounded(const QImage &scaled, bool outlined)
{
    QImage result(scaled.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents. Zero is fully transparent, and the corners outside the
    // circle keep that value.
    result.fill(0);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(result.rect()));
    painter.setClipPath(circle);
    painter.drawImage(0, 0, scaled);
    if (outlined) {
        // The outline is drawn over the picture's edge without the clip, which would otherwise cut
        // into the line. Moving the ellipse in by half a pixel keeps the whole 1 pixel pen inside
        // the image.
        painter.setClipping(false);
        painter.setPen(QPen(Outline, 1));
        painter.drawEllipse(QRectF(result.rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.end();
    // Set after painting, so the code above works in real pixels, 0 to 128. Set before the painter
    // began, it would scale all coordinates by 2.
    result.setDevicePixelRatio(Ratio);
    return result;
}

// With keepAspect the middle square is cut out first; without it the whole picture is squeezed
// into the square. The live baseline uses the first way, the stored one the second.
QImage plainPicture(const QByteArray &bytes, bool keepAspect, bool outlined)
{
    const QImage decoded = QImage::fromData(bytes);
    QImage scaled;
    if (keepAspect) {
        // For 240 x 180 this is the square at x = (240 - 180) / 2 = 30, 180 wide and high. It
        // expects pictures at least as wide as high; for others x would be negative.
        const QImage square = decoded.copy(QRect((decoded.width() - decoded.height()) / 2, 0, decoded.height(),
                                                 decoded.height()));
        scaled = square.scaled(PixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        scaled = decoded.scaled(PixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return plainRounded(scaled, outlined);
}

// ---- the cache's pictures -------------------------------------------------------------

user_picture_cache_impl::UserPictureCacheKey cacheKey(qint64 userId)
{
    // BM_CachedRequest fills its hash with these keys and looks them up with keys built in place
    // from the same values. Both must stay equal, because it uses the found item without checking
    // for a miss.
    return user_picture_cache_impl::UserPictureCacheKey(userId, LogicalSize, LogicalSize.width() / 2.0, Ratio, Outline);
}

// Takes an index from 0 to PictureCount - 1 and gives the user id i + 1. The task is a local
// called directly, so the drawing runs on the benchmark's own thread.
QImage cachePicture(int i)
{
    const user_picture_cache_impl::CreateUserPictureTask task(
        cacheKey(i + 1), User(), UserPicture(i + 1, storedPictures().at(i), UserPictureProperties(), 1, 1));
    return task.createUserPicture();
}

void BM_StoredPictures_Cache(benchmark::State &state)
{
    ensureApplication();
    storedPictures();
    for (auto _ : state) {
        for (int i = 0; i < PictureCount; ++i)
            benchmark::DoNotOptimize(cachePicture(i).constBits());
    }
}

void BM_StoredPictures_Baseline(benchmark::State &state)
{
    ensureApplication();
    storedPictures();
    for (auto _ : state) {
        for (int i = 0; i < PictureCount; ++i)
            benchmark::DoNotOptimize(plainPicture(storedPictures().at(i), false, true).constBits());
    }
}

// ---- live pictures with every overlay -------------------------------------------------

using namespace user_picture_feeder_impl;

// Every user has a name of its own, so every caption is rendered (the caption cache keeps
// 257); withName false leaves the name out to show what the captions cost.
void livePictures(benchmark::State &state, bool withName)
{
    ensureApplication();
    storedPictures();
    UserPictureOptions options;
    options.m_cornerRadiusInDip = 32767;
    // The only option that differs between the two live feeder benchmarks, so the gap between
    // their times is the cost of the names.
    options.m_isUserDisplayNameVisible = withName;
    options.m_isUserIntercomSummaryVisible = true;
    options.m_isUserPingScoresVisible = true;
    options.m_isUserPresenceStatusIndicatorVisible = true;
    options.m_isUserRoleIndicatorVisible = true;
    for (auto _ : state) {
        // A new context: every stored picture is decoded again.
        const UserPictureFeederSharedCaches caches(std::make_shared<UserPictureFeederCaches>());
        for (int i = 0; i < PictureCount; ++i) {
            const qint64 userId = i + 1;
            // Intercom and ping data are the same for all users. The last two flags vary: every
            // third picture has the first, every fifth the second, and pictures 0, 15, 30 and so
            // on have both.
            const DrawUserPictureTaskOptions taskOptions(
                LogicalSize, DpiInfo(96, 96, Ratio), 10, userId, 1, options,
                UserIntercomSummary(userId, {10}, {10}, {}, {10}), {{20, 40, 90, 300}},
                UserStatus::Active, PresenceStatus::Available, i % 3 == 0, i % 5 == 0);
            DrawUserPictureTask task(userId, QStringLiteral("User %1").arg(i),
                                     UserPicture(userId, storedPictures().at(i), UserPictureProperties(), 1, 1),
                                     taskOptions, caches);
            // The task lives on the stack, so nothing else may delete it.
            task.setAutoDelete(false);
            benchmark::DoNotOptimize(task.createImage().constBits());
        }
    }
}

void BM_LivePictures_Feeder(benchmark::State &state)
{
    livePictures(state, true);
}

void BM_LivePicturesWithoutName_Feeder(benchmark::State &state)
{
    livePictures(state, false);
}

// Crops, scales and rounds, but draws no outline and no overlay. The ratio to the feeder therefore
// includes the whole cost of the overlays.
void BM_LivePictures_Baseline(benchmark::State &state)
{
    ensureApplication();
    storedPictures();
    for (auto _ : state) {
        for (int i = 0; i < PictureCount; ++i)
            benchmark::DoNotOptimize(plainPicture(storedPictures().at(i), true, false).constBits());
    }
}

// ---- a cached request against a cold drawing ------------------------------------------

void BM_CachedRequest(benchmark::State &state)
{
    using namespace user_picture_cache_impl;
    // Filled before timing starts. The images are left uninitialised, since only the address of
    // their pixels is read.
    QHash<UserPictureCacheKey, UserPictureCacheItem> items;
    for (qint64 userId = 1; userId <= PictureCount; ++userId)
        items.insert(cacheKey(userId), UserPictureCacheItem(userId, QImage(PixelSize, QImage::Format_ARGB32_Premultiplied)));
    qint64 userId = 0;
    for (auto _ : state) {
        // Walks the ids 1 to 1000 and starts again: 0 gives 1, 999 gives 1000, and 1000 gives 1.
        userId = userId % PictureCount + 1;
        // What a hit costs the GUI thread: the key, the lookup and marking the item used.
        auto found = items.find(UserPictureCacheKey(userId, LogicalSize, LogicalSize.width() / 2.0, Ratio, Outline));
        benchmark::DoNotOptimize(found->userPicture().constBits());
    }
}

// Draws one picture per iteration, so its time compares directly with one lookup in
// BM_CachedRequest. The index wraps after the last picture, and PNG and JPEG take turns.
void BM_ColdDrawing(benchmark::State &state)
{
    ensureApplication();
    storedPictures();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cachePicture(i).constBits());
        i = (i + 1) % PictureCount;
    }
}

} // namespace

// The fixed count and real time become part of the reported name, as "/iterations:5/real_time".
// Changing either means changing the names in main too.
BENCHMARK(BM_StoredPictures_Cache)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoredPictures_Baseline)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LivePictures_Feeder)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LivePicturesWithoutName_Feeder)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LivePictures_Baseline)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
// Without a fixed count the library picks the number of iterations itself, and the reported name
// ends in "/real_time" only.
BENCHMARK(BM_CachedRequest)->UseRealTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ColdDrawing)->UseRealTime()->Unit(benchmark::kNanosecond);

int main(int argc, char **argv)
{
    const auto name = [](const char *benchmark) { return std::string(benchmark) + "/iterations:5/real_time"; };
    // Each row has a title and two full benchmark names, in the order the title gives them. The
    // live baseline serves two rows.
    RatioReporter reporter({
        {"1,000 stored pictures: cache / plain", name("BM_StoredPictures_Cache"), name("BM_StoredPictures_Baseline")},
        {"1,000 live pictures with every overlay: feeder / plain", name("BM_LivePictures_Feeder"),
         name("BM_LivePictures_Baseline")},
        {"1,000 live pictures, every overlay but the name: feeder / plain", name("BM_LivePicturesWithoutName_Feeder"),
         name("BM_LivePictures_Baseline")},
        {"cold drawing / cached request", "BM_ColdDrawing/real_time", "BM_CachedRequest/real_time"},
    });
    return reporter.run(argc, argv);
}
