/*
 * Turns formula text into a renderer, starting the formula layer on the first call and passing
 * each later text straight to its parser.
 */
#include "LaTeXParser.h"

#include "LatexRenderer.h"
#include "impl/LaTeX.h"

#include <string>

int qInitResources_latex();

namespace {

// Starts the layer once per process and releases it at exit.
struct ResourceAllocator
{
    ResourceAllocator()
    {
        // Registers the compiled-in resources first, so that they are available when the layer
        // starts.
        qInitResources_latex();
        tex::LaTeX::init();
    }
    ~ResourceAllocator() { tex::LaTeX::release(); }
};

} // namespace

LatexRenderer *LaTeXParser::parse(const QString &source, float textSize, const QColor &color)
{
    static const ResourceAllocator allocator;
    const QList<uint> codePoints = source.toUcs4();
    // Going through code points keeps a character outside the 16-bit range whole instead of
    // splitting it into surrogates.
    const std::wstring wide(codePoints.cbegin(), codePoints.cend());
    return new LatexRenderer(tex::LaTeX::parse(wide, 1000, textSize, 0, color.rgba()));
}
