/*
 * Builds icons from SVG resources whose file names match the glyph names. A single macro list
 * generates both the getters and allGlyphs(), so the two cannot drift apart.
 */
#include "glyphs/Glyphs.h"

#include "glyphs/impl/GlyphList.h"

int qInitResources_ombrix_glyphs_impl();

// Returns a value so that it can initialise a static, which runs once even with concurrent
// callers.
int ombrix_glyphs_impl_INIT_RESOURCE()
{
    qInitResources_ombrix_glyphs_impl();
    return 1;
}

SvgIcon Glyphs::createIcon(const QString &name)
{
    // Registering again after the start-up registration changes nothing; it serves
    // getters called before static initialisation has reached the bundle.
    static const int initialized = ombrix_glyphs_impl_INIT_RESOURCE();
    Q_UNUSED(initialized)
    return SvgIcon::fromFile(QStringLiteral(":/ombrix_glyphs_impl/") + name + QStringLiteral(".svg"));
}

// The macro argument serves as both method name and file name. Each icon is created on its
// getter's first call and then shared by reference.
#define OMBRIX_DEFINE_GLYPH_GETTER(name)                                       \
    const SvgIcon &Glyphs::name()                                              \
    {                                                                          \
        static const SvgIcon icon = createIcon(QStringLiteral(#name));         \
        return icon;                                                           \
    }
OMBRIX_GLYPH_NAMES(OMBRIX_DEFINE_GLYPH_GETTER)
#undef OMBRIX_DEFINE_GLYPH_GETTER

QList<std::pair<QString, SvgIcon> > Glyphs::allGlyphs()
{
    QList<std::pair<QString, SvgIcon> > glyphs;
#define OMBRIX_APPEND_GLYPH(name) glyphs.append({QStringLiteral(#name), name()});
    // Calls each getter in list order, creating the icons not yet used.
    OMBRIX_GLYPH_NAMES(OMBRIX_APPEND_GLYPH)
#undef OMBRIX_APPEND_GLYPH
    return glyphs;
}
