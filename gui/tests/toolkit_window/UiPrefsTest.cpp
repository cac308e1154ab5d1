/*
 * Checks how interface settings are kept in an INI file and how window geometry is saved and
 * restored with them. UiPrefs maps a name or a profile to a group path and reads and writes typed
 * values below it. WidgetUiPrefsKeeper ties that to the life of a window: it loads on show, marks
 * a save as pending after a change and stores on hide. Each test starts from cleared settings, and
 * expected geometry is computed from the available area of the primary screen.
 */
#include "dpi/DpiInfo.h"
#include "widgets/window/UiPrefs.h"
#include "widgets/window/WidgetUiPrefsKeeper.h"

#include "testkit/LogCapture.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class UiPrefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These two names decide which file QSettings uses, and iniPath() has to spell the same
        // ones. Clearing follows, so it empties that file and no values of an earlier test remain.
        QCoreApplication::setOrganizationName("Ombrix");
        QCoreApplication::setApplicationName("Ombrix Client");
        QSettings().clear();
    }

    // The settings file as a separate reader sees it.
    static QString iniPath()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
               + "/Ombrix/Ombrix Client.conf";
    }
};

TEST_F(UiPrefsTest, ValuesRoundTripThroughTheIniFile)
{
    const UiPrefs common("RoomView");
    // With two arguments the first is the profile; the empty second one adds no further path
    // level.
    const UiPrefs profile("alice", QString());
    common.setBool("compact", true);
    common.setInt32("width", -42);
    common.setInt64("big", 1234567890123LL);
    common.setString("name", "Zoë, \"quoted\"");
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end.
    common.setByteArray("blob", QByteArray("\x00\x01\xff", 3));
    common.setInt64List("ids", {5, -7, 9000000000LL});
    // The same key under another group; it must not overwrite the -42 stored above.
    profile.setInt32("width", 7);

    // The test never syncs, so the setters themselves must have brought the values to disk.
    ASSERT_TRUE(QFile::exists(iniPath()));
    QSettings file(iniPath(), QSettings::IniFormat);
    EXPECT_EQ(file.value("common/UiPrefs/RoomView/width").toInt(), -42);
    // Lists are stored as text joined with commas; the last number does not fit into 32 bits.
    EXPECT_EQ(file.value("common/UiPrefs/RoomView/ids").toString(), "5,-7,9000000000");
    EXPECT_EQ(file.value("profile/alice/UiPrefs/width").toInt(), 7);

    EXPECT_TRUE(common.getBool("compact"));
    EXPECT_EQ(common.getInt32("width"), -42);
    EXPECT_EQ(common.getInt64("big"), 1234567890123LL);
    EXPECT_EQ(common.getString("name"), "Zoë, \"quoted\"");
    EXPECT_EQ(common.getByteArray("blob"), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(common.getInt64List("ids"), (QList<qint64>{5, -7, 9000000000LL}));
    EXPECT_EQ(profile.getInt32("width"), 7);

    // Missing keys give defaults; a missing list is empty; a broken list gives the default.
    EXPECT_EQ(common.getInt32("absent", 3), 3);
    EXPECT_TRUE(common.getInt64List("absent", {1}).isEmpty());
    common.setString("broken", "1,x");
    EXPECT_EQ(common.getInt64List("broken", {1, 2}), (QList<qint64>{1, 2}));
    // A stored empty list reads back as empty and is not taken for a broken one.
    common.setInt64List("empty", {});
    EXPECT_TRUE(common.getInt64List("empty", {4}).isEmpty());
}

TEST_F(UiPrefsTest, BracketedIdIsNoProfile)
{
    // A first argument in brackets is an id, not a profile: it is appended to the name, and the
    // path stays under common.
    const UiPrefs byId("[42]", "UserEditor");
    EXPECT_EQ(byId.groupPath(), "common/UiPrefs/UserEditor[42]");
    byId.setInt32("x", 1);
    // Another id has its own group, so the x stored before keeps its value 1.
    UiPrefs("[43]", "UserEditor").setInt32("x", 2);
    QSettings file(iniPath(), QSettings::IniFormat);
    EXPECT_FALSE(file.childGroups().contains("profile"));
    EXPECT_EQ(byId.getInt32("x"), 1);
    EXPECT_EQ(UiPrefs("alice", "Chat").groupPath(), "profile/alice/UiPrefs/Chat");
    EXPECT_EQ(UiPrefs(QString()).groupPath(), "common/UiPrefs");
}

TEST_F(UiPrefsTest, GeometryNeedsAWindow)
{
    QWidget parent;
    QWidget child(&parent);
    testkit::LogCapture log;
    // A child widget has no window geometry of its own: the call logs a message and stores
    // nothing.
    UiPrefs("Child").saveWindowGeometry(&child);
    EXPECT_TRUE(log.contains("Window expected"));
    EXPECT_FALSE(UiPrefs("Child").getValue("geometry").isValid());
}

TEST_F(UiPrefsTest, SizeConsistency)
{
    const DpiInfo dpi(96, 96, 1.0);
    // -1 stands for a side not given. The minimum falls back to 320 by 200 at this resolution; the
    // missing default width then takes 320, and the height of 100 is raised to 200.
    QSize def(-1, 100);
    QSize min(-1, -1);
    UiPrefs::ensureSizeConsistency(dpi, &def, &min);
    EXPECT_EQ(min, QSize(320, 200));
    EXPECT_EQ(def, QSize(320, 200));
    // Sides are treated separately: 100 is raised to 320 while 500 stays. The minimum filled in
    // above is used again.
    def = QSize(100, 500);
    UiPrefs::ensureSizeConsistency(dpi, &def, &min);
    EXPECT_EQ(def, QSize(320, 500));
}

TEST_F(UiPrefsTest, LoadCentresMissingGeometryAndFitsStoredOnes)
{
    QWidget window;
    const UiPrefs prefs("Main");
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Nothing is stored yet, so the default size is used and centred.
    prefs.loadWindowGeometry(QSize(400, 300), QSize(200, 100), &window);
    EXPECT_EQ(window.geometry().size(), QSize(400, 300));
    EXPECT_EQ(window.geometry().left(), area.left() + (area.width() - 400) / 2);

    // A stored rectangle hanging off the right edge is moved back in, and one larger
    // than the screen is cut to it.
    prefs.setValue("geometry", QRect(area.right() - 200, area.top() + 10, 300, 200));
    prefs.loadWindowGeometry(QSize(400, 300), QSize(200, 100), &window);
    EXPECT_EQ(window.geometry().right(), area.right());
    EXPECT_EQ(window.geometry().top(), area.top() + 10);
    prefs.setValue("geometry", QRect(area.left(), area.top(), area.width() * 2, 50));
    prefs.loadWindowGeometry(QSize(400, 300), QSize(200, 100), &window);
    EXPECT_EQ(window.geometry().width(), area.width());
    EXPECT_EQ(window.geometry().height(), 100); // raised to the minimum
}

TEST_F(UiPrefsTest, KeeperRestoresAndStores)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Larger than the minimum of 200 by 150 and near the corner of the area, so it can be restored
    // unchanged.
    const QRect stored(area.left() + 20, area.top() + 30, 500, 350);
    UiPrefs("bob", "Chat").setValue("geometry", stored);
    {
        QWidget window;
        auto *keeper = new WidgetUiPrefsKeeper("bob", "Chat", QSize(600, 400), QSize(200, 150), &window);
        QSignalSpy events(keeper, &WidgetUiPrefsKeeper::uiPrefsEvent);
        window.show();
        EXPECT_TRUE(keeper->isLoaded());
        EXPECT_EQ(window.geometry(), stored);
        ASSERT_GE(events.count(), 1);
        // The first event must be the load; later ones may follow from showing the window.
        EXPECT_EQ(events.at(0).at(0).value<UiPrefsEvent>().type, UiPrefsEvent::Loaded);

        // Moves the window by 10 and widens it by 20. The change is only marked for saving, not
        // written yet.
        window.setGeometry(stored.translated(10, 0).adjusted(0, 0, 20, 0));
        EXPECT_TRUE(keeper->isSavePending());
        window.hide(); // saves at once
        EXPECT_EQ(UiPrefs("bob", "Chat").getValue("geometry").toRect(), window.geometry());
    }

    // A second sub key keeps a geometry of its own.
    QWidget window;
    auto *keeper = new WidgetUiPrefsKeeper("bob", "Chat", QSize(600, 400), QSize(200, 150), &window);
    window.show();
    const QRect chat = window.geometry();
    // Nothing is stored under this key, so the default size applies. Switching back must bring the
    // first geometry again, not the one just shown.
    keeper->setSubKey("Other");
    EXPECT_EQ(window.geometry().size(), QSize(600, 400));
    keeper->setSubKey("Chat");
    EXPECT_EQ(window.geometry(), chat);
}

} // namespace

Q_DECLARE_METATYPE(UiPrefsEvent)
