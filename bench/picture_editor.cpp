// One slider move in the picture editor on a 12-megapixel photo, through the editor's
// transformation tasks, against the same steps written with plain QImage and QPainter
// calls and straightforward per-pixel loops in the same run. Measured: the edited picture
// (filter, brightness, saturation, rotation, zoom), the five filter previews (each
// rotated, zoomed, filtered, cropped and scaled to 80 x 80, run side by side as the
// editor runs them) and a 512 x 512 picture of the crop with every step.
#include "RatioReporter.h"

#include "impl/common/TransformImageTask.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QRandomGenerator>
#include <QThreadPool>
#include <QTransform>

#include <algorithm>

using namespace entity_picture_editor_impl;

namespace {

// These settings feed both the editor's options and the plain baseline, so a change here keeps the
// two sides doing the same work.
constexpr int Brightness = 30;
constexpr int Saturation = 40;
constexpr int Rotation = 5;
// A percentage: the geometry code divides it by 100, so 120 enlarges 1.2 times.
constexpr int Zoom = 120;
const QSize PreviewSize(80, 80);
const QSize SavedSize(512, 512);

void ensureApplication()
{
    // The static initializer runs once, however many benchmarks call this, and the application is
    // never deleted. The platform variable has to be set before the constructor, which loads the
    // platform plugin.
    static QGuiApplication *app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication keeps a reference to argc and uses argv for its whole life, so these
        // must outlive the lambda.
        static int argc = 1;
        static char name[] = "bench_picture_editor";
        static char *argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

// A 4000 x 3000 photo-like picture: smooth gradients with grain.
const QImage &photo()
{
    static const QImage image = [] {
        QImage result(4000, 3000, QImage::Format_ARGB32);
        // The fixed seed gives the same grain in every run, so results stay comparable.
        QRandomGenerator random(7);
        for (int y = 0; y < result.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
            for (int x = 0; x < result.width(); ++x) {
                // Grain lies between -12 and 11 and is shared by the three channels of a pixel, so
                // it varies lightness rather than hue. The clamps matter near the dark and bright
                // ends of the red and green gradients.
                const int grain = int(random.bounded(24u)) - 12;
                line[x] = qRgb(std::clamp(x * 255 / 4000 + grain, 0, 255), std::clamp(y * 255 / 3000 + grain, 0, 255),
                               std::clamp(128 + grain, 0, 255));
            }
        }
        return result;
    }();
    return image;
}

// The centre square of the rotated and zoomed photo.
QRect cropArea()
{
    // Only the size of the bounding box is used, because a transformed QImage starts at its own
    // top-left corner. Here the box is about 5095 x 4004, which puts the 2400 square at (1347,
    // 802).
    const QRectF bounds = QTransform().scale(Zoom / 100.0, Zoom / 100.0).rotate(Rotation).mapRect(QRectF(photo().rect()));
    const int side = 2400;
    return QRect(int(bounds.width() - side) / 2, int(bounds.height() - side) / 2, side, side);
}

// ---- the baseline: the same steps with plain calls ------------------------------------

int channel(double x)
{
    return x < 0 ? 0 : (x > 255 ? 255 : int(x));
}

template<typename F>
void eachPixel(QImage *image, F f)
{
    // The cast needs a 32-bit pixel format. Pixels are visited one after another on the calling
    // thread, so a callback may gather state across them, as the sepia pass does.
    for (int y = 0; y < image->height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image->scanLine(y));
        for (int x = 0; x < image->width(); ++x)
            line[x] = f(line[x]);
    }
}

void plainFilter(QImage *image, FilterId filter)
{
    switch (filter.value()) {
    case FilterId::CoolTint:
    case FilterId::WarmTint: {
        // Read as alpha, red, green, blue, the cool tint adds 0, 20 and 40, the warm one 40, 10
        // and 0. Nothing is subtracted, so only the upper bound needs a check.
        const QRgb add = filter == FilterId::CoolTint ? 0xFF001428 : 0xFF280A00;
        eachPixel(image, [add](QRgb p) {
            return qRgba(std::min(qRed(p) + qRed(add), 255), std::min(qGreen(p) + qGreen(add), 255),
                         std::min(qBlue(p) + qBlue(add), 255), qAlpha(p));
        });
        break;
    }
    case FilterId::Sepia: {
        // Two passes: the first tones each pixel and records the largest channel value, which the
        // second needs to stretch the picture up to 255. A tone of y = 100 gives 163, 131 and 68.
        int brightest = 0;
        eachPixel(image, [&](QRgb p) {
            const double y = 0.3 * qRed(p) + 0.6 * qGreen(p) + 0.1 * qBlue(p);
            const int r = y > 191.25 ? 255 : int(y + 255 - 191.25);
            const int g = y > 223.125 ? 255 : std::max(27, int(y + 255 - 223.125));
            const int b = y < 31.875 ? 27 : std::max(27, int(y - 31.875));
            brightest = std::max({brightest, r, g, b});
            return qRgba(r, g, b, qAlpha(p));
        });
        // Red is at least 63 after the first pass, so the divisor is not zero for any pixel. If
        // some channel already reached 255, the factor is 1 and the second pass changes nothing.
        const double stretch = 255.0 / brightest;
        eachPixel(image, [stretch](QRgb p) {
            return qRgba(int(qRed(p) * stretch), int(qGreen(p) * stretch), int(qBlue(p) * stretch), qAlpha(p));
        });
        break;
    }
    case FilterId::Grayscale:
        eachPixel(image, [](QRgb p) {
            const int grey = std::min(255, int(0.1 * qRed(p) + 0.6 * qGreen(p) + 0.3 * qBlue(p)));
            return qRgba(grey, grey, grey, qAlpha(p));
        });
        break;
    // Any other filter leaves the pixels as they are.
    default:
        break;
    }
}

void plainBrightness(QImage *image, int v)
{
    // The gain depends on which third of the range a channel falls in. With v = 30 the factors are
    // 0.18, 0.27 and 0.45, so 80 becomes 94, 150 becomes 190, and 200 would reach 290 and is cut
    // to 255.
    const double low = 0.006 * v, mid = 0.009 * v, high = 0.015 * v;
    const auto band = [&](int c) { return channel(c * (c <= 85 ? low : (c <= 170 ? mid : high)) + c); };
    eachPixel(image, [&](QRgb p) { return qRgba(band(qRed(p)), band(qGreen(p)), band(qBlue(p)), 255); });
}

void plainSaturation(QImage *image, int v)
{
    eachPixel(image, [v](QRgb p) {
        int c[3] = {qRed(p), qGreen(p), qBlue(p)};
        const int hi = std::max({c[0], c[1], c[2]});
        const int lo = std::min({c[0], c[1], c[2]});
        // The shift is limited by the room below the lowest and above the highest channel, so for
        // v up to 100 no clamp is needed. With v = 40, (200, 120, 60) gives min(60, 55) * 40 / 100
        // = 22 and ends as (222, 120, 38).
        const int full = std::min(lo, 255 - hi) * v / 100;
        for (int &x : c)
            x = x == lo ? x - full : (x == hi ? x + full : x);
        return qRgba(c[0], c[1], c[2], 255);
    });
}

QImage plainGeometry(QImage image)
{
    // Rotation grows the image to the bounding box of the turned photo and leaves its corners
    // transparent. The smooth transform may return another pixel format, hence the conversion
    // after each step.
    image = image.transformed(QTransform().rotate(Rotation), Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32);
    return image.transformed(QTransform::fromScale(Zoom / 100.0, Zoom / 100.0), Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

QImage plainEdited(FilterId filter, bool colours)
{
    // The filters write in place, so they work on a copy and the shared photo stays unchanged for
    // the next iteration.
    QImage image = photo().copy();
    plainFilter(&image, filter);
    if (colours) {
        plainBrightness(&image, Brightness);
        plainSaturation(&image, Saturation);
    }
    // Geometry comes last: brightness and saturation write alpha 255 and would make the
    // transparent corners opaque.
    return plainGeometry(image);
}

QImage plainScaledCrop(FilterId filter, bool colours, QSize size)
{
    // The crop is given in coordinates of the rotated and zoomed picture, so it can only be cut
    // after plainEdited has finished.
    return plainEdited(filter, colours).copy(cropArea()).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// ---- the editor's pipeline -----------------------------------------------------------

TransformImageTaskOptions options(FilterId filter, bool colours)
{
    TransformImageTaskOptions o;
    o.filterId = filter;
    o.rotation = Rotation;
    o.zoom = Zoom;
    // Without colours these fields keep their defaults, matching plainEdited, which then skips
    // brightness and saturation.
    if (colours) {
        o.brightness = Brightness;
        o.saturation = Saturation;
        o.contrast = 0;
        o.lightness = 0;
        o.hue = 0;
    }
    return o;
}

QImage transformed(const TransformImageTaskOptions &o)
{
    QFuture<QImage> future = TransformImageTask::execAsync(photo(), o);
    // Blocks the caller, so an iteration covers the whole task and not just its launch.
    future.waitForFinished();
    return future.result();
}

void BM_EditedPicture_Pipeline(benchmark::State &state)
{
    ensureApplication();
    for (auto _ : state)
        benchmark::DoNotOptimize(transformed(options(FilterId::Sepia, true)).constBits());
}

void BM_EditedPicture_Baseline(benchmark::State &state)
{
    ensureApplication();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainEdited(FilterId::Sepia, true).constBits());
}

void BM_FivePreviews_Pipeline(benchmark::State &state)
{
    ensureApplication();
    for (auto _ : state) {
        QList<QFuture<QImage> > futures;
        // All five tasks are launched before the first wait; waiting inside this loop would run
        // them one by one.
        for (FilterId filter : FilterId::all()) {
            TransformImageTaskOptions o = options(filter, false);
            o.cropArea = cropArea();
            o.targetSize = PreviewSize;
            futures.append(TransformImageTask::execAsync(photo(), o));
        }
        for (QFuture<QImage> &future : futures) {
            future.waitForFinished();
            benchmark::DoNotOptimize(future.result().constBits());
        }
    }
}

void BM_FivePreviews_Baseline(benchmark::State &state)
{
    ensureApplication();
    for (auto _ : state) {
        // Sized up front, so each task writes only its own element and the list never grows while
        // tasks hold a reference to it.
        QList<QImage> previews(FilterId::all().size());
        for (int i = 0; i < previews.size(); ++i) {
            QThreadPool::globalInstance()->start(
                [&previews, i] { previews[i] = plainScaledCrop(FilterId::all().at(i), false, PreviewSize); });
        }
        // Must come before the previews are read or go out of scope, since the tasks capture the
        // list by reference.
        QThreadPool::globalInstance()->waitForDone();
        for (const QImage &preview : previews)
            benchmark::DoNotOptimize(preview.constBits());
    }
}

void BM_Picture512_Pipeline(benchmark::State &state)
{
    ensureApplication();
    for (auto _ : state) {
        TransformImageTaskOptions o = options(FilterId::WarmTint, true);
        o.cropArea = cropArea();
        o.targetSize = SavedSize;
        benchmark::DoNotOptimize(transformed(o).constBits());
    }
}

void BM_Picture512_Baseline(benchmark::State &state)
{
    ensureApplication();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainScaledCrop(FilterId::WarmTint, true, SavedSize).constBits());
}

} // namespace

// Real time is used because the pipeline's work is started asynchronously and the preview
// baseline's runs on pool threads, which the main thread's CPU time would miss.
BENCHMARK(BM_EditedPicture_Pipeline)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditedPicture_Baseline)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FivePreviews_Pipeline)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FivePreviews_Baseline)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Picture512_Pipeline)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Picture512_Baseline)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Google Benchmark appends this to the names of runs with Iterations(4) and UseRealTime(),
    // giving for example BM_Picture512_Pipeline/iterations:4/real_time. Changing either setting
    // above requires changing the suffix too.
    const char *suffix = "/iterations:4/real_time";
    const auto name = [suffix](const char *benchmark) { return std::string(benchmark) + suffix; };
    RatioReporter reporter({
        {"edited picture: pipeline / plain", name("BM_EditedPicture_Pipeline"), name("BM_EditedPicture_Baseline")},
        {"five previews: pipeline / plain", name("BM_FivePreviews_Pipeline"), name("BM_FivePreviews_Baseline")},
        {"512 x 512 picture: pipeline / plain", name("BM_Picture512_Pipeline"), name("BM_Picture512_Baseline")},
    });
    return reporter.run(argc, argv);
}
