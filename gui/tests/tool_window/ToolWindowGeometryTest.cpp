/*
 * Checks that a tool window's position survives closing and reopening, falls back to the primary
 * screen when it lies off the desktop, and is not stored when the option is off. A static object
 * prepares two fake screens before main runs, since the platform plugin reads its configuration
 * when the application object is built. The fixture empties the settings before each test, and the
 * tests then drive real windows through a popup call. They compare the window with the settings
 * file on disk, which they open separately by path.
 */
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWindow.h"

#include "testkit/EventLoopWait.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Two screens side by side, set up before the application object exists.
struct TwoScreens
{
    TwoScreens()
    {
        path = QDir::tempPath() + "/ombrix-two-screens-" + QString::number(QCoreApplication::applicationPid())
                             + ".json";
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(R"({"screens": [
                {"name": "left", "x": 0, "y": 0, "width": 1000, "height": 700,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
                {"name": "right", "x": 1000, "y": 0, "width": 900, "height": 600,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
            ]})");
        }
        // Must be in the environment before QApplication is constructed, because Qt picks its
        // platform plugin there. That is why this runs in the constructor of a static object and
        // not in the fixture.
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
    }
    ~TwoScreens() { QFile::remove(path); }
    QString path;
} twoScreens;

class Panel : public QWidget
{
public:
    Panel() { setWindowTitle("Notes"); }
    QSize sizeHint() const override { return {320, 240}; }
};

class ToolWindowGeometryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName("Ombrix");
        QCoreApplication::setApplicationName("Ombrix Client");
        // Works on the store selected by the two names set just above. Clearing it keeps a
        // geometry stored by one test from steering the next.
        QSettings().clear();
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
    }
    static QString iniPath()
    {
        // Rebuilds the path QSettings derives from the organization and application names, so it
        // has to change together with the names in SetUp.
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Ombrix/Ombrix Client.conf";
    }
    static QPointer<ToolWindow> open(const ToolWidgetKey &key, bool keep = true)
    {
        ToolWidget *tool = ToolWidget::popup([] { return new Panel; }, nullptr, key,
                                             ToolWidgetOptions().setKeepWindowPosIfOnDesktop(keep));
        // The result is null when the popup did not end up inside a ToolWindow. The QPointer also
        // turns null once the window is destroyed, which closeAndWait relies on.
        return qobject_cast<ToolWindow *>(tool->window());
    }
    static void closeAndWait(QPointer<ToolWindow> window)
    {
        window->close();
        // A failed ASSERT leaves just this helper, so the calling test carries on.
        ASSERT_TRUE(testkit::waitUntil([&] { return window.isNull(); }));
    }
};

TEST_F(ToolWindowGeometryTest, GeometryRoundTripsThroughTheIniFile)
{
    const ToolWidgetKey key("Notes", "work", qint64(3));
    QPointer<ToolWindow> window = open(key);
    ASSERT_FALSE(window.isNull());
    // Spans x 1200 to 1599 and y 150 to 449, wholly inside the right screen, which covers x 1000
    // to 1899 and y 0 to 599.
    const QRect onRight(1200, 150, 400, 300);
    window->setGeometry(onRight);
    window->hide(); // stores at once
    QSettings file(iniPath(), QSettings::IniFormat);
    EXPECT_EQ(file.value("profile/work/UiPrefs/Notes[[3]]/geometry").toRect(), onRight);
    closeAndWait(window);

    window = open(key);
    EXPECT_EQ(window->geometry(), onRight);
    EXPECT_EQ(window->screen()->name(), "right");
    closeAndWait(window);
}

TEST_F(ToolWindowGeometryTest, RectangleOffEveryScreenIsCentredOnThePrimaryOne)
{
    const ToolWidgetKey key("Notes", "work", qint64(4));
    {
        QSettings file(iniPath(), QSettings::IniFormat);
        // The desktop ends at x 1899, so this rectangle touches neither screen. The enclosing
        // block destroys the QSettings object, which writes the value out before the window is
        // opened.
        file.setValue("profile/work/UiPrefs/Notes[[4]]/geometry", QRect(5000, 4000, 300, 200));
    }
    QPointer<ToolWindow> window = open(key);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_TRUE(available.contains(window->geometry()));
    EXPECT_EQ(window->geometry().size(), QSize(300, 200));
    // Two pixels of slack absorb the integer halving in QRect::center and in the centring itself.
    EXPECT_NEAR(window->geometry().center().x(), available.center().x(), 2);
    EXPECT_NEAR(window->geometry().center().y(), available.center().y(), 2);
    closeAndWait(window);
}

TEST_F(ToolWindowGeometryTest, WithoutTheOptionNothingIsStored)
{
    QPointer<ToolWindow> window = open(ToolWidgetKey("Notes", "work", qint64(5)), false);
    window->setGeometry(100, 100, 300, 200);
    window->hide();
    closeAndWait(window);
    // Read after both the hide and the close, so a store made at either moment would show up here.
    QSettings file(iniPath(), QSettings::IniFormat);
    EXPECT_FALSE(file.contains("profile/work/UiPrefs/Notes[[5]]/geometry"));
}

} // namespace
