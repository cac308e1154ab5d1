// Painting a 256 x 256 window of a rotated, zoomed 12-megapixel picture in the image
// viewer's display widget, which transforms only the exposed part, against transforming
// the whole picture with QImage::transformed and drawing that part of it, in the same run.
#include "RatioReporter.h"

#include "impl/ImageTransformProperties.h"
#include "impl/RasterImageDisplayWidget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

using namespace file_viewer_impl;

namespace {

constexpr double Zoom = 1.5;
const QRect Exposed(400, 300, 256, 256);

void ensureApplication()
{
    static QApplication *app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_file_viewer";
        static char *argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

const QImage &photo()
{
    static const QImage image = [] {
        QImage result(4000, 3000, QImage::Format_ARGB32_Premultiplied);
        QRandomGenerator random(11);
        for (int y = 0; y < result.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
            for (int x = 0; x < result.width(); ++x)
                line[x] = qRgb(x * 255 / 4000, y * 255 / 3000, int(random.bounded(256u)));
        }
        return result;
    }();
    return image;
}

void BM_DisplayWidgetPaintsTheExposedPart(benchmark::State &state)
{
    ensureApplication();
    ImageTransformProperties properties(nullptr);
    RasterImageDisplayWidget widget(photo(), &properties, nullptr);
    properties.rotateLeft();
    properties.setZoomScale(Zoom);
    QImage target(Exposed.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // A paint event of the exposed window only, as the scroll area sends it.
        widget.render(&target, QPoint(), QRegion(Exposed));
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_DisplayWidgetPaintsTheExposedPart)->Unit(benchmark::kMillisecond);

void BM_WholePictureTransformedBaseline(benchmark::State &state)
{
    ensureApplication();
    QTransform transform;
    transform.rotate(-90);
    transform.scale(Zoom, Zoom);
    QImage target(Exposed.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const QImage whole = photo().transformed(transform, Qt::SmoothTransformation);
        QPainter painter(&target);
        painter.drawImage(QRect(QPoint(), Exposed.size()), whole, Exposed);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_WholePictureTransformedBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    RatioReporter reporter("exposed part / whole picture", "BM_DisplayWidgetPaintsTheExposedPart",
                           "BM_WholePictureTransformedBaseline");
    return reporter.run(argc, argv);
}
