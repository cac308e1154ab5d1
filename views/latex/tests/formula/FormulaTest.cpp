/*
 * Tests the formula layer from source text to pixels. Most tests parse through LaTeXParser, draw
 * the renderer into a transparent image and compare sizes or count ink, so they depend on
 * relations between formulas and not on stored reference images. Others look at error messages and
 * at the layer's start count, which belongs to the whole process and is therefore shared by the
 * tests that run in it. Calls that go straight to tex::LaTeX::parse need the layer started first.
 */
#include "LaTeXParser.h"
#include "LatexRenderer.h"
#include "impl/FormulaParser.h"
#include "impl/LaTeX.h"
#include "impl/TeXException.h"
#include "impl/TeXRender.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Takes ownership of the raw pointer the parser returns. Tests that compare sizes rely on the
// shared default of 24.
std::unique_ptr<LatexRenderer> parse(const QString &source, float size = 24, const QColor &color = Qt::black)
{
    return std::unique_ptr<LatexRenderer>(LaTeXParser::parse(source, size, color));
}

QImage draw(const LatexRenderer &renderer)
{
    QImage image(renderer.getWidth(), renderer.getHeight(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and inkOf counts each pixel that is not fully
    // transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(&painter);
    // The painter must let go of the image before it is returned.
    painter.end();
    return image;
}

// Pixel counts of one drawing. An opaque pixel of the wrong colour raises both otherColour and
// any, so the counts do not add up to a total.
struct Ink
{
    int opaqueInColour = 0;
    int otherColour = 0;
    int any = 0;
};

// Counts drawn pixels: fully opaque ones of exactly the colour, and any pixel whose own
// colour (alpha removed) is far from it.
Ink inkOf(const QImage &image, const QColor &colour)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The image stores colours multiplied by alpha: 0xC0 at half opacity is held as about
            // 0x60 and would pass for another colour if compared directly.
            const QRgb p = qUnpremultiply(image.pixel(x, y));
            if (qAlpha(p) == 0)
                continue;
            ++ink.any;
            if (qAlpha(p) == 255 && QColor(p).rgb() == colour.rgb())
                ++ink.opaqueInColour;
            const int distance = qAbs(qRed(p) - colour.red()) + qAbs(qGreen(p) - colour.green())
                + qAbs(qBlue(p) - colour.blue());
            // Dividing by a small alpha magnifies rounding errors, so faint pixels are not judged,
            // and a summed channel difference of up to 30 is tolerated.
            if (qAlpha(p) > 64 && distance > 30)
                ++ink.otherColour;
        }
    }
    return ink;
}

TEST(Formula, FixedSetLaysOutAndDrawsInTheChosenColour)
{
    // Three different channel values, so that swapping red and blue shows: the distance would be
    // 128 + 0 + 128 = 256, far above the tolerance.
    const QColor colour(0xC0, 0x20, 0x40);
    const QStringList formulas = {
        QStringLiteral(R"(\frac{a}{b})"),
        QStringLiteral(R"(x^2 + y_i^{n+1})"),
        QStringLiteral(R"(\sqrt{x})"),
        QStringLiteral(R"(\sqrt[3]{x+1})"),
        QStringLiteral(R"(\alpha + \beta = \Gamma \cdot \omega)"),
        QStringLiteral(R"(\sum_{i=1}^{n} i^2 = \frac{n(n+1)(2n+1)}{6})"),
        QStringLiteral(R"(\int_0^1 f(x)\,dx \approx \prod_{k} a_k)"),
        QStringLiteral(R"(\left( \frac{1}{2} \right) \left[ x \right] \left\{ y \right.)"),
        QStringLiteral(R"(\hat{x} + \vec{v} + \overline{AB} + \widetilde{xyz})"),
        QStringLiteral(R"(\text{if } x > 0 \Rightarrow \lim_{n \to \infty} \frac{1}{n} = 0)"),
        QStringLiteral(R"(\mathbf{v} \in \mathbb{R}^3, \mathrm{d}t)"),
        QStringLiteral(R"(a \le b \leftrightarrow c \ne d \pm e)"),
        QString::fromUcs4(U"\U0001D538 \u2260 \U0001D539"),
    };
    for (const QString &formula : formulas) {
        SCOPED_TRACE(formula.toStdString());
        const auto renderer = parse(formula, 24, colour);
        // A box without any extent still has the margin on both sides, 2 * 2 = 4 pixels, so only a
        // larger size proves that something was laid out.
        EXPECT_GT(renderer->getWidth(), 2 * tex::TeXRender::Inset);
        EXPECT_GT(renderer->getHeight(), 2 * tex::TeXRender::Inset);
        const Ink ink = inkOf(draw(*renderer), colour);
        EXPECT_GT(ink.opaqueInColour, 0);
        EXPECT_EQ(ink.otherColour, 0);
    }
}

TEST(Formula, LayoutStacksRaisesAndStretches)
{
    const auto a = parse(QStringLiteral("a"));
    const auto fraction = parse(QStringLiteral(R"(\frac{a}{b})"));
    // Integer arithmetic from left to right: a height of 21 gives 63 / 2 = 31, and the fraction
    // must be taller than that.
    EXPECT_GT(fraction->getHeight(), a->getHeight() * 3 / 2);

    const auto x = parse(QStringLiteral("x"));
    const auto squared = parse(QStringLiteral("x^2"));
    EXPECT_GT(squared->getWidth(), x->getWidth());
    EXPECT_GT(squared->getHeight(), x->getHeight());

    const auto root = parse(QStringLiteral(R"(\sqrt{x})"));
    const auto cubeRoot = parse(QStringLiteral(R"(\sqrt[3]{x})"));
    EXPECT_GT(root->getWidth(), x->getWidth());
    // The index may fit in without adding width, so equal widths pass.
    EXPECT_GE(cubeRoot->getWidth(), root->getWidth());

    // Limits go above and below in display style; \nolimits puts them beside.
    const auto limits = parse(QStringLiteral(R"(\sum_{i=1}^{n})"));
    const auto beside = parse(QStringLiteral(R"(\sum\nolimits_{i=1}^{n})"));
    EXPECT_GT(limits->getHeight(), beside->getHeight());
    EXPECT_LT(limits->getWidth(), beside->getWidth());

    // Delimiters grow with what they enclose.
    const auto plain = parse(QStringLiteral(R"(( \frac{\frac{a}{b}}{c} ))"));
    // Both formulas enclose the same nested fraction; only this one asks for delimiters that grow.
    const auto fenced = parse(QStringLiteral(R"(\left( \frac{\frac{a}{b}}{c} \right))"));
    // The fraction alone may decide the height of both images, so equality is allowed here and the
    // parentheses are compared by their ink below.
    EXPECT_GE(fenced->getHeight(), plain->getHeight());
    const QImage plainImage = draw(*plain);
    const QImage fencedImage = draw(*fenced);
    // Counts the rows with any ink in one column; the column must lie inside the image.
    auto inkRows = [](const QImage &image, int column) {
        int rows = 0;
        for (int y = 0; y < image.height(); ++y)
            rows += qAlpha(image.pixel(column, y)) > 0 ? 1 : 0;
        return rows;
    };
    // The first columns hold the opening parenthesis.
    int plainParen = 0;
    int fencedParen = 0;
    // The tallest count among the columns stands for the height of the parenthesis, so its exact
    // horizontal position does not matter.
    for (int column = 0; column < 8; ++column) {
        plainParen = qMax(plainParen, inkRows(plainImage, column));
        fencedParen = qMax(fencedParen, inkRows(fencedImage, column));
    }
    EXPECT_GT(fencedParen, plainParen * 3 / 2);

    // Sizes scale with the text size.
    const auto small = parse(QStringLiteral(R"(\frac{x}{y})"), 12);
    const auto large = parse(QStringLiteral(R"(\frac{x}{y})"), 48);
    // The text size grows fourfold but the margin stays the same, so the factor is below 4: 10
    // pixels of content become 14 with the margin, 40 become 44, and 44 is still more than 3 * 14
    // = 42.
    EXPECT_GT(large->getWidth(), 3 * small->getWidth());
}

TEST(Formula, SetTextColorRecoloursWithoutParsingAgain)
{
    const auto renderer = parse(QStringLiteral(R"(\frac{\alpha}{2})"), 24, Qt::red);
    // Read after the first parse, since that parse may itself start the layer.
    const int startUps = tex::LaTeX::startUpCount();
    // Drawing in red first means that any colour kept from this drawing would show up as another
    // colour in the blue one.
    EXPECT_GT(inkOf(draw(*renderer), Qt::red).opaqueInColour, 0);

    renderer->setTextColor(Qt::blue);
    const Ink blue = inkOf(draw(*renderer), Qt::blue);
    EXPECT_GT(blue.opaqueInColour, 0);
    EXPECT_EQ(blue.otherColour, 0);
    EXPECT_EQ(tex::LaTeX::startUpCount(), startUps);
}

// Each source must throw ex_parse with a message that contains the given fragment. A plain ex_tex
// is not caught by the handler and fails the test as an unexpected exception.
TEST(Formula, InvalidInputThrowsNamingTheProblem)
{
    struct Case
    {
        QString source;
        const char *message;
    };
    // The length case is one character beyond its limit and the brace case one level beyond. The
    // 40 nested roots also have to exceed 64, which holds only if a root costs more than one
    // level: at two levels each they reach 80.
    const QList<Case> cases = {
        {QStringLiteral(R"(\foo{x})"), R"(\foo)"},
        {QStringLiteral(R"(x + \begin{matrix})"), R"(\begin)"},
        {QStringLiteral(R"(\frac{a})"), "Missing argument"},
        {QStringLiteral("{a"), "Missing '}'"},
        {QStringLiteral("a}"), "Unexpected '}'"},
        {QStringLiteral("x^"), "Missing argument"},
        {QStringLiteral("x^1^2"), "Double superscript"},
        {QStringLiteral("x_1_2"), "Double subscript"},
        {QStringLiteral(R"(\left( x)"), R"(Missing \right)"},
        {QStringLiteral(R"(x \right))"), R"(Extra \right)"},
        {QStringLiteral(R"(\left\alpha x \right))"), R"(Not a delimiter: \alpha)"},
        {QStringLiteral(R"(\sqrt[3{x})"), "Missing ']'"},
        {QStringLiteral(R"(\text{abc)"), "Missing '}'"},
        {QStringLiteral("a & b"), "Unexpected character: &"},
        {QStringLiteral(R"(x \limits)"), R"(\limits follows no operator)"},
        {QStringLiteral(R"(a \\ b)"), R"(Unknown command: \\)"},
        {QString(4001, QLatin1Char('x')), "longer than 4000"},
        {QString(65, QLatin1Char('{')) + QString(65, QLatin1Char('}')), "nested deeper than 64"},
        {QStringLiteral(R"(\sqrt{)").repeated(40) + QString(40, QLatin1Char('}')), "nested deeper than 64"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source.left(60).toStdString());
        try {
            // Deletes the result if parsing succeeds after all, so that the failure reported next
            // does not also leak.
            delete LaTeXParser::parse(c.source, 24, Qt::black);
            ADD_FAILURE() << "no exception";
        } catch (const tex::ex_parse &e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // At the bounds it still parses.
    EXPECT_NO_THROW(parse(QString(4000, QLatin1Char('x'))));
    EXPECT_NO_THROW(parse(QString(30, QLatin1Char('{')) + QStringLiteral("x") + QString(30, QLatin1Char('}'))));
}

// What goes wrong when a process's first parse starts the layer, then more parses and a
// second init follow; empty when it starts exactly once.
QStringList faultsOfTheFirstParse()
{
    QStringList faults;
    // Faults are collected as text instead of being asserted, because this runs in a child process
    // that reports back through its exit code and stderr.
    const auto expect = [&faults](bool ok, const char *what) {
        if (!ok)
            faults.append(QString::fromLatin1(what));
    };
    expect(!tex::LaTeX::isInited(), "started before the first parse");
    expect(tex::LaTeX::startUpCount() == 0, "a start before the first parse");
    parse(QStringLiteral("x"));
    expect(tex::LaTeX::isInited(), "not started by the first parse");
    expect(tex::LaTeX::startUpCount() == 1, "not one start after the first parse");
    expect(tex::RES_BASE == "/res", "resource base after the first parse");
    parse(QStringLiteral("y"));
    // On a started layer init sets RES_BASE again and returns before it creates tables or counts a
    // start.
    tex::LaTeX::init();
    expect(tex::LaTeX::startUpCount() == 1, "started again by a later parse or init");
    expect(tex::RES_BASE == "/res", "resource base after a second init");
    return faults;
}

// The layer starts once per process, so this runs in a process of its own, where no other
// test has parsed a formula before.
TEST(Formula, FirstParseStartsTheLayerOnce)
{
    // The statement must end in an exit: code 0 without faults, 1 with them. The empty pattern
    // accepts whatever was printed to stderr.
    EXPECT_EXIT(
        {
            const QStringList faults = faultsOfTheFirstParse();
            std::fprintf(stderr, "%s\n", qPrintable(faults.join(QStringLiteral("; "))));
            std::exit(faults.isEmpty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Formula, CharactersBeyondTheBasicPlaneArriveAsSingleCodePoints)
{
    // Starts the layer; the direct calls below do not, and would throw without it.
    parse(QStringLiteral("x"));
    const QString doubleStruckA = QString::fromUcs4(U"\U0001D538");
    // In UTF-16 the character is a surrogate pair, which has to be joined into one code point on
    // its way to the layer.
    ASSERT_EQ(doubleStruckA.size(), 2);
    const auto viaParser = parse(doubleStruckA);
    const std::unique_ptr<tex::TeXRender> direct(tex::LaTeX::parse(L"\U0001D538", 1000, 24, 0, 0xFF000000));
    // Two replacement characters stand for what would arrive if each surrogate were converted on
    // its own. Their width must differ for the test to tell the cases apart.
    const std::unique_ptr<tex::TeXRender> replacement(tex::LaTeX::parse(L"\uFFFD\uFFFD", 1000, 24, 0, 0xFF000000));
    EXPECT_EQ(viaParser->getWidth(), direct->getWidth());
    EXPECT_NE(viaParser->getWidth(), replacement->getWidth());
    // \mathbb{A} is the same character.
    EXPECT_EQ(parse(QStringLiteral(R"(\mathbb{A})"))->getWidth(), direct->getWidth());
}

TEST(Formula, UnusableTextSizesAreRefused)
{
    // The accepted range is 1 to 1000. Zero and the negative size lie below it, 1e9 lies above,
    // and NaN is caught by the finite test.
    for (const float size : {0.0f, -5.0f, 1e9f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(size);
        // The base class is expected here, since the size is refused before the source is parsed.
        EXPECT_THROW(delete LaTeXParser::parse(QStringLiteral("x"), size, Qt::black), tex::ex_tex);
    }
}

} // namespace
