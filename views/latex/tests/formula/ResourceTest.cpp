/*
 * Tests how the formula layer finds its files: the mapping of names to resource paths, the loading
 * of fonts and the reading of XML tables. Tests that open compiled-in files first parse a small
 * formula, which makes the resources available. The failure cases check the error code as well as
 * what is left behind in the document, the font list or the log.
 */
#include "LaTeXParser.h"
#include "LatexRenderer.h"
#include "impl/Font_qt.h"
#include "impl/ResourcePath.h"
#include "impl/XmlFile.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QTemporaryFile>

#include <memory>

namespace {

// Registers the resources the way the first formula does.
void startLayer()
{
    // Only the side effect of parsing is wanted, so the formula is thrown away.
    delete LaTeXParser::parse(QStringLiteral("x"), 12, Qt::black);
}

TEST(FormulaResources, LayerPathsMapBelowTheResourceRoot)
{
    // The third case shows that the first marker counts and a second one stays in the path. The
    // fourth shows that case matters: without a match the whole path is kept, its leading slash
    // included.
    const std::pair<std::string, QString> cases[] = {
        {"/res/fonts/latin/cmr10.ttf", ":/fonts/latin/cmr10.ttf"},
        {"/res/greek/fcmrpg.xml", ":/greek/fcmrpg.xml"},
        {"/base/res/res/x.xml", ":/res/x.xml"},
        {"/RES/a.xml", ":/" "/RES/a.xml"},
        {"tables/symbols.xml", ":/tables/symbols.xml"},
    };
    for (const auto &[path, mapped] : cases)
        EXPECT_EQ(tex::mapResourcePath(path), mapped) << path;
}

TEST(FormulaResources, FontFilesAreAddedOncePerPath)
{
    startLayer();
    const std::string path = "/res/fonts/maths/latinmodern-math.otf";
    const tex::Font_qt first(path, 12);
    ASSERT_TRUE(first.isLoaded());
    EXPECT_EQ(first.family(), QStringLiteral("Latin Modern Math"));
    EXPECT_EQ(first.qfont().pointSizeF(), 0.5);
    // Taken after the first load, so any difference later comes from the second font.
    const auto familiesBefore = tex::Font_qt::loadedFamilies();
    const int databaseFamilies = int(QFontDatabase::families().size());

    // A different size with the same path must reuse the loaded file.
    const tex::Font_qt second(path, 30);
    EXPECT_EQ(second.family(), first.family());
    EXPECT_EQ(tex::Font_qt::loadedFamilies(), familiesBefore);
    EXPECT_EQ(int(QFontDatabase::families().size()), databaseFamilies);
    EXPECT_EQ(tex::Font_qt::loadedFamilies().value(QStringLiteral(":/fonts/maths/latinmodern-math.otf")),
              QStringLiteral("Latin Modern Math"));

    // A missing file keeps the default family and is not remembered.
    const tex::Font_qt missing("/res/fonts/latin/cmr10.ttf", 12);
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_EQ(missing.family(), QFont().family());
    EXPECT_FALSE(tex::Font_qt::loadedFamilies().contains(QStringLiteral(":/fonts/latin/cmr10.ttf")));
}

TEST(FormulaResources, TablesLoadFromTheResourcesAndMissingOnesWarn)
{
    startLayer();
    tinyxml2::XMLDocument document;
    ASSERT_EQ(tex::LoadFile(document, "/res/tables/symbols.xml"), tinyxml2::XML_SUCCESS);
    ASSERT_NE(document.RootElement(), nullptr);
    EXPECT_STREQ(document.RootElement()->Name(), "symbols");

    // Capturing starts after the successful load, so the single warning expected below belongs to
    // the missing file.
    testkit::LogCapture log;
    // The document still holds the symbols table here; the failed load must clear it, hence the
    // null root below.
    EXPECT_EQ(tex::LoadFile(document, "/res/greek/fcmrpg.xml"), tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED);
    EXPECT_EQ(document.ErrorID(), tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED);
    EXPECT_EQ(document.RootElement(), nullptr);
    const QStringList warnings = log.messages(QtWarningMsg);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().startsWith(QStringLiteral("Can't open file: \":/greek/fcmrpg.xml\". ")))
        << warnings.first().toStdString();
}

TEST(FormulaResources, AFileThatCannotBeReadWholeIsAReadError)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("<a/>");
    file.close();
    QFile writeOnly(file.fileName());
    // Append keeps the contents, which are read again below; WriteOnly alone would truncate the
    // file. The size is still 4, but reading from this handle fails.
    ASSERT_TRUE(writeOnly.open(QIODevice::WriteOnly | QIODevice::Append));
    tinyxml2::XMLDocument document;
    EXPECT_EQ(tex::LoadFile(document, writeOnly), tinyxml2::XML_ERROR_FILE_READ_ERROR);
    EXPECT_EQ(document.ErrorID(), tinyxml2::XML_ERROR_FILE_READ_ERROR);

    QFile readable(file.fileName());
    ASSERT_TRUE(readable.open(QIODevice::ReadOnly));
    EXPECT_EQ(tex::LoadFile(document, readable), tinyxml2::XML_SUCCESS);
    EXPECT_STREQ(document.RootElement()->Name(), "a");
}

} // namespace
