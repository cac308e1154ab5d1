// The 734 emoticons at 32 px and device pixel ratio 2 (64 device pixels) through the
// emoticon renderer, with an empty image cache and with every image cached, against
// QSvgRenderer::render into a QImage written directly for the same pictures. Both sides
// parse each picture once outside the measurement.
#include "Emoticon.h"
#include "EmoticonConfig.h"
#include "EmoticonList.h"
#include "EmoticonRenderer.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>
#include <vector>

namespace {

constexpr int kSide = 32 * 2;

void application()
{
    static QGuiApplication *app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_emoticons";
        static char *argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    Q_UNUSED(app)
}

const QList<const Emoticon *> &emoticons()
{
    application();
    EmoticonConfig::instance()->setEmoticonsSource(EmoticonConfig::Svg);
    return EmoticonList::instance()->emoticonsAll();
}

// Switching the source away and back empties the renderer's image cache.
void emptyImageCache()
{
    EmoticonConfig::instance()->setEmoticonsSource(EmoticonConfig::EmojiFont);
    EmoticonConfig::instance()->setEmoticonsSource(EmoticonConfig::Svg);
}

void renderAll(EmoticonRenderer *renderer, const QList<const Emoticon *> &all)
{
    for (const Emoticon *emoticon : all) {
        const QImage image = renderer->render(emoticon, kSide);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_QSvgRendererDirect(benchmark::State &state)
{
    std::vector<std::unique_ptr<QSvgRenderer>> renderers;
    for (const Emoticon *emoticon : emoticons())
        renderers.push_back(std::make_unique<QSvgRenderer>(QStringLiteral(":/svg_emoticons_impl/") + emoticon->fileName()));
    for (auto _ : state) {
        for (const auto &renderer : renderers) {
            QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
            image.fill(0);
            QPainter painter(&image);
            renderer->render(&painter);
            painter.end();
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    state.SetItemsProcessed(state.iterations() * qsizetype(renderers.size()));
}
BENCHMARK(BM_QSvgRendererDirect)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EmoticonRendererCold(benchmark::State &state)
{
    const QList<const Emoticon *> &all = emoticons();
    EmoticonRenderer *renderer = EmoticonRenderer::instance();
    renderAll(renderer, all); // parses every picture once, like the baseline's set-up
    for (auto _ : state) {
        state.PauseTiming();
        emptyImageCache();
        state.ResumeTiming();
        renderAll(renderer, all);
    }
    state.SetItemsProcessed(state.iterations() * all.size());
}
BENCHMARK(BM_EmoticonRendererCold)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EmoticonRendererCached(benchmark::State &state)
{
    const QList<const Emoticon *> &all = emoticons();
    EmoticonRenderer *renderer = EmoticonRenderer::instance();
    emptyImageCache();
    renderAll(renderer, all);
    for (auto _ : state)
        renderAll(renderer, all);
    state.SetItemsProcessed(state.iterations() * all.size());
}
BENCHMARK(BM_EmoticonRendererCached)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    // Medians of five runs each: the machine is shared.
    RatioReporter reporter({
        {"emoticon renderer cold / QSvgRenderer direct", "BM_EmoticonRendererCold/repeats:5_median",
         "BM_QSvgRendererDirect/repeats:5_median"},
        {"cold draw / cached lookup", "BM_EmoticonRendererCold/repeats:5_median",
         "BM_EmoticonRendererCached/repeats:5_median"},
    });
    return reporter.run(argc, argv);
}
