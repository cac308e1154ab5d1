/*
 * Checks the bundled SVG glyphs from three sides: the getters, the catalogue list and the files in
 * the resource directory must agree with one another. Getters hand out references to shared icons,
 * so addresses are compared as well as contents, also from eight threads at once. The last test
 * renders the whole catalogue at 16 by 16, first plain and then tinted through a palette.
 */
#include "glyphs/Glyphs.h"
#include "palette/MPalette.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// A getter used during static initialisation, possibly before the bundle registers itself.
const bool earlyGlyphLoaded = !Glyphs::windowClose().isNull();

TEST(GlyphsTest, GettersShareOneIconHoldingTheBundleFile)
{
    EXPECT_TRUE(earlyGlyphLoaded);
    EXPECT_EQ(&Glyphs::arrowDown(), &Glyphs::arrowDown());
    QFile file(":/ombrix_glyphs_impl/arrowDown.svg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(Glyphs::arrowDown().data(), file.readAll());
    // An icon created by name equals the shared one by content, and an unknown name gives a null
    // icon.
    EXPECT_EQ(Glyphs::createIcon("arrowDown"), Glyphs::arrowDown());
    EXPECT_TRUE(Glyphs::createIcon("noSuchGlyph").isNull());
    // Initialising the bundle again by hand is harmless after it has already served icons.
    EXPECT_EQ(ombrix_glyphs_impl_INIT_RESOURCE(), 1);
}

TEST(GlyphsTest, CatalogueMatchesTheGetters)
{
    const auto glyphs = Glyphs::allGlyphs();
    ASSERT_FALSE(glyphs.isEmpty());
    EXPECT_EQ(glyphs.first().first, "addUser");
    EXPECT_EQ(glyphs.first().second, Glyphs::addUser());
    EXPECT_EQ(glyphs.last().first, "reject");
    EXPECT_EQ(glyphs.last().second, Glyphs::reject());
    // Catalogue positions are pinned here, so a glyph inserted before index 12 shifts this check.
    EXPECT_EQ(glyphs.at(12).first, "windowClose");
    EXPECT_EQ(glyphs.at(12).second, Glyphs::windowClose());
    QSet<QString> names;
    for (const auto &[name, icon] : glyphs) {
        // Duplicates have to be caught before the insertion, because the set would silently merge
        // them and the comparison with the files would still pass.
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
        EXPECT_EQ(icon, Glyphs::createIcon(name)) << name.toStdString();
    }
    // Every glyph has its file, and the bundle holds nothing else.
    QSet<QString> files;
    for (const QString &file : QDir(":/ombrix_glyphs_impl").entryList())
        files.insert(file.chopped(4));
    EXPECT_EQ(files, names);
}

TEST(GlyphsTest, GettersServeEveryThreadTheSameIcons)
{
    const auto reference = Glyphs::allGlyphs();
    std::vector<std::thread> threads;
    std::vector<char> same(8, 0); // not vector<bool>: threads write neighbouring elements
    std::vector<const SvgIcon *> addresses(8, nullptr);
    for (int i = 0; i < 8; ++i) {
        // The index is captured by value because the loop goes on changing i while threads run.
        // Each thread writes only its own elements, and they are read after the joins, so no lock
        // is needed.
        threads.emplace_back([&, i] {
            same[i] = Glyphs::allGlyphs() == reference;
            addresses[i] = &Glyphs::videoCamera();
        });
    }
    for (std::thread &t : threads)
        t.join();
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(same[i]) << i;
        EXPECT_EQ(addresses[i], &Glyphs::videoCamera()) << i;
    }
}

// Renders every glyph: something is drawn, all of it grey, and each is tinted as a
// monochrome icon in the disabled mode.
TEST(GlyphsTest, EveryGlyphRendersAndIsTinted)
{
    MPalette palette;
    palette.setDarkColors(QColor(0x305070)); // text level 2 is white at alpha 113
    const QColor tint = palette.text(2);
    for (const auto &[name, icon] : Glyphs::allGlyphs()) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_FALSE(icon.isNull());
        const QImage art = icon.toImage(QSize(16, 16));
        int inked = 0;
        for (int y = 0; y < art.height(); ++y)
            for (int x = 0; x < art.width(); ++x) {
                const QRgb p = art.pixel(x, y);
                if (qAlpha(p) > 0) {
                    ++inked;
                    // Glyph artwork must be dark grey, with equal channels below 96, to count as
                    // monochrome and take the tint.
                    EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) < 0x60);
                }
            }
        EXPECT_GE(inked, 8);

        // ARGB32 stores colour without premultiplied alpha, so the tint's colour can be compared
        // even at faint edge pixels.
        const QImage tinted = icon.toIcon(&palette).pixmap(QSize(16, 16), QIcon::Disabled).toImage()
                                  .convertToFormat(QImage::Format_ARGB32);
        int strongest = 0;
        for (int y = 0; y < tinted.height(); ++y)
            for (int x = 0; x < tinted.width(); ++x) {
                const QRgb p = tinted.pixel(x, y);
                if (qAlpha(p) == 0)
                    continue;
                EXPECT_EQ(qRgb(qRed(p), qGreen(p), qBlue(p)), tint.rgb());
                strongest = qMax(strongest, qAlpha(p));
            }
        EXPECT_GT(strongest, 0);
        // Tinting multiplies the artwork's alpha by the tint's, so no pixel can exceed the tint's
        // own 113.
        EXPECT_LE(strongest, tint.alpha());
    }
}

} // namespace
