// Formula parser and layout: any text (the bytes read as UTF-8) either parses into a
// formula of bounded size that draws, or throws the layer's exception; nothing else.
#include "LaTeXParser.h"
#include "LatexRenderer.h"
#include "impl/TeXException.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QGuiApplication *application()
{
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_latex_formula";
        static char *argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    return app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    application();
    const QString source = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    std::unique_ptr<LatexRenderer> renderer;
    try {
        renderer.reset(LaTeXParser::parse(source, 16, Qt::black));
    } catch (const tex::ex_tex &) {
        return 0;
    }
    // 4,000 characters at 16 px stay far below this.
    if (renderer->getWidth() <= 0 || renderer->getHeight() <= 0 || renderer->getWidth() > 4000 * 16 * 40
        || renderer->getHeight() > 100000)
        std::abort();
    QImage image(64, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer->draw(&painter);
    return 0;
}
