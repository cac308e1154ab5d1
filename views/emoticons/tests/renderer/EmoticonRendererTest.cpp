/*
 * Checks how the shared renderer turns an emoticon and a pixel size into a QImage, drawn from an
 * SVG picture or from the emoji font depending on the source held by EmoticonConfig. Caching is
 * observed through QImage::cacheKey, which tells a stored image from an equal one drawn anew. The
 * renderer and the configuration outlive each test, so the fixture sets the source to Svg before
 * and after. The last test compares images drawn on several threads with ones drawn on a single
 * thread.
 */
#include "Emoticon.h"
#include "EmoticonConfig.h"
#include "EmoticonList.h"
#include "EmoticonRenderer.h"
#include "impl/EmoticonRendererImpl.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

namespace {

using emoticons_impl::EmoticonRendererImpl;
using emoticons_impl::SerialSvgRenderer;

// Gives null for a name that is not in the set. The tests pass the result on unchecked, so the
// names they use must exist.
const Emoticon *byName(const QString &name)
{
    for (const Emoticon *emoticon : EmoticonList::instance()->emoticonsAll()) {
        if (emoticon->name() == name)
            return emoticon;
    }
    return nullptr;
}

// Counts pixels with any alpha above zero, so the faint ones on smooth edges are included.
int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
}

class EmoticonRendererTest : public ::testing::Test
{
protected:
    void SetUp() override { EmoticonConfig::instance()->setEmoticonsSource(EmoticonConfig::Svg); }
    // Runs even when an ASSERT ends a test early, so the font source does not leak into whatever
    // runs next.
    void TearDown() override { EmoticonConfig::instance()->setEmoticonsSource(EmoticonConfig::Svg); }

    EmoticonRenderer *renderer = EmoticonRenderer::instance();
};

TEST_F(EmoticonRendererTest, SourceSignalOnlyOnChange)
{
    EmoticonConfig *config = EmoticonConfig::instance();
    QSignalSpy spy(config, &EmoticonConfig::emoticonsSourceChanged);
    // SetUp has already chosen Svg, so this sets the same value again and must stay silent.
    config->setEmoticonsSource(EmoticonConfig::Svg);
    EXPECT_EQ(spy.count(), 0);
    config->setEmoticonsSource(EmoticonConfig::EmojiFont);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(config->emoticonsSource(), EmoticonConfig::EmojiFont);
    config->setEmoticonsSource(EmoticonConfig::EmojiFont);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(EmoticonRendererTest, SvgPicturesAreCachedByNameAndSize)
{
    const Emoticon *grinning = byName("grinning-face");
    const QImage first = renderer->render(grinning, 24);
    ASSERT_EQ(first.size(), QSize(24, 24));
    EXPECT_EQ(first.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0);
    // Guards against an empty drawing: more than 192 of the 576 pixels must be touched.
    EXPECT_GT(opaquePixels(first), 24 * 24 / 3);
    EXPECT_EQ(renderer->render(grinning, 24).cacheKey(), first.cacheKey());
    EXPECT_EQ(renderer->render(grinning, 32).size(), QSize(32, 32));

    // Same code point, separate entries.
    const QImage directHit = renderer->render(byName("direct-hit"), 24);
    const QImage bullseye = renderer->render(byName("bullseye"), 24);
    EXPECT_NE(directHit.cacheKey(), bullseye.cacheKey());
    EXPECT_NE(directHit, bullseye);

    // Sizes of zero or less give a null image.
    for (const int size : {0, -3})
        EXPECT_TRUE(renderer->render(grinning, size).isNull()) << size;
}

TEST_F(EmoticonRendererTest, ChangingTheSourceEmptiesTheCache)
{
    const Emoticon *wink = byName("winking-face");
    const QImage svg = renderer->render(wink, 32);
    EmoticonConfig::instance()->setEmoticonsSource(EmoticonConfig::EmojiFont);
    const QImage font = renderer->render(wink, 32);
    EXPECT_NE(font.cacheKey(), svg.cacheKey());
    EXPECT_NE(font, svg);
    EmoticonConfig::instance()->setEmoticonsSource(EmoticonConfig::Svg);
    const QImage again = renderer->render(wink, 32);
    // Same pixels under a new key: the picture was drawn again. Had the first entry survived the
    // two switches, the old key would have come back.
    EXPECT_NE(again.cacheKey(), svg.cacheKey());
    EXPECT_EQ(again, svg);
}

TEST_F(EmoticonRendererTest, EmojiFontDrawsVisibleEmoji)
{
    EmoticonConfig::instance()->setEmoticonsSource(EmoticonConfig::EmojiFont);
    for (const char *name : {"grinning-face", "red-heart", "thumbs-up", "pizza"}) {
        const QImage image = renderer->render(byName(name), 32);
        ASSERT_EQ(image.size(), QSize(32, 32)) << name;
        // A low bar of 128 out of 1024 pixels, since the shapes depend on the emoji font in use.
        EXPECT_GT(opaquePixels(image), 32 * 32 / 8) << name;
    }
    EXPECT_TRUE(renderer->render(byName("grinning-face"), 1).isNull());
    // A null image is not kept: asking again draws again and is still null.
    EXPECT_TRUE(renderer->render(byName("grinning-face"), 1).isNull());
}

TEST_F(EmoticonRendererTest, MissingPictureLogsOnEveryCall)
{
    const Emoticon missing(QStringLiteral("x"), QStringLiteral("01-smiles"), QStringLiteral("missing"),
                           QStringLiteral("01-smiles/missing.svg"), EmoticonSignInfo());
    // Two calls, two lines: a failed load is not remembered, so each request tries the file and
    // logs again.
    testkit::LogCapture log;
    EXPECT_TRUE(renderer->render(&missing, 24).isNull());
    EXPECT_TRUE(renderer->render(&missing, 24).isNull());
    const QStringList lines = log.messages(QtCriticalMsg);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0],
              QStringLiteral("Failed to create valid SVG renderer from file: \":/svg_emoticons_impl/01-smiles/missing.svg\""));
}

TEST_F(EmoticonRendererTest, DocumentWithoutSizeGivesNullImage)
{
    // A document of zero size has no aspect ratio to scale by. For the wide one, the argument
    // turns out to be the height: 24 * 200 / 100 = 48 wide.
    SerialSvgRenderer empty(QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="0"/>)"));
    EXPECT_TRUE(empty.renderToImage(24).isNull());
    SerialSvgRenderer wide(QByteArray(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><rect width="200" height="100"/></svg>)"));
    EXPECT_EQ(wide.renderToImage(24).size(), QSize(48, 24));
}

TEST_F(EmoticonRendererTest, EightPoolThreadsDrawWhatOneThreadDraws)
{
    QList<const Emoticon *> work;
    const QList<const Emoticon *> &all = EmoticonList::instance()->emoticonsAll();
    // Every seventh of the 734 emoticons makes 105 per round and 840 requests in all. Repeating
    // the round lets threads ask for an emoticon that has been drawn already or is being drawn at
    // that moment.
    for (int round = 0; round < 8; ++round) {
        for (int i = 0; i < all.size(); i += 7)
            work.append(all[i]);
    }
    QThreadPool pool;
    pool.setMaxThreadCount(8);
    // blockingMapped keeps the order of its input, so parallel[i] belongs to work[i], and it
    // returns only when all calls are done, so the captured this stays valid.
    const QList<QImage> parallel =
        QtConcurrent::blockingMapped(&pool, work, [this](const Emoticon *e) { return renderer->render(e, 40); });

    auto *impl = EmoticonRendererImpl::instance();
    for (int i = 0; i < work.size(); ++i) {
        SCOPED_TRACE(work[i]->name().toStdString());
        const QImage alone = impl->renderEmoticon(work[i], 40);
        // Checked first because two null images compare equal.
        ASSERT_FALSE(alone.isNull());
        EXPECT_EQ(parallel[i], alone);
    }
}

} // namespace
