/*
 * Tests the profile manager's answers and the palette watcher against a config supplied by the
 * fixture. Changes are saved to that config as the application would save them, and the tests then
 * look at the returned texts, the emitted signals and the global palette. The palette is shared by
 * the whole process, so the palette test ends by storing default settings.
 */
#include "PaletteConfigWatcher.h"
#include "ProfileManagerNeedsImpl.h"

#include "AppContext.h"
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "color/HslFilter.h"
#include "config_sections/GeneralConfig.h"
#include "config_sections/LoginConfig.h"
#include "config_sections/PaletteConfig.h"
#include "palette/MPalette.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"

#include <QMainWindow>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class WindowServicesTest : public testkit::ConfigFixture
{
protected:
    // Changes a copy of the section and saves it back, so fields the callback leaves alone keep
    // their stored values. The event loop then runs for 50 ms, which gives a queued config update
    // time to arrive before the caller checks its effect.
    template <typename Section, typename Change>
    void store(Change change)
    {
        Section section = Section::getFrom(config());
        change(section);
        section.saveTo(config());
        testkit::processEventsFor(50);
    }

    // Repeats the watcher's calculation, so it must change along with updateMPaletteFromConfig.
    // The tests thus check which settings are used and when, not the filter's own arithmetic.
    static QColor expectedTone(const PaletteConfig &c)
    {
        return c.m_isDarkMode ? HslFilter(0, c.m_saturationDark, c.m_lightnessDark, QColor()).apply(c.m_tintColorDark)
                              : HslFilter(0, c.m_saturationLight, c.m_lightnessLight, QColor()).apply(c.m_tintColorLight);
    }
};

TEST_F(WindowServicesTest, LoginInformationOfAProfile)
{
    struct Case
    {
        QString user;
        QString host;
        quint16 port;
        QString text;
    };
    const QList<Case> cases{
        {QStringLiteral("alice"), QStringLiteral("chat.example.org"), 8443, QStringLiteral("alice@chat.example.org:8443")},
        {QString(), QString(), 0, QStringLiteral("@:0")},
        {QStringLiteral("bob"), QStringLiteral("10.0.0.7"), 7, QStringLiteral("bob@10.0.0.7:7")},
    };
    QMainWindow window;
    auto *appContext = new AppContext(&window);
    // Declared after the window, its parent, and so destroyed before it.
    ProfileManagerNeedsImpl needs(appContext, &window);
    int n = 0;
    for (const Case &c : cases) {
        // A new profile for each case (p0, p1, p2) keeps the login of one case out of the next.
        Profile *profile = config()->getOrCreateProfile(QStringLiteral("p%1").arg(n++));
        ASSERT_NE(profile, nullptr);
        LoginConfig login = LoginConfig::getFrom(profile);
        login.setUserName(c.user);
        login.setOmbrixServerHost(c.host);
        login.setOmbrixServerPort(c.port);
        login.saveTo(profile);
        EXPECT_EQ(needs.infoText(profile), c.text);
    }
    // The expected text is the English column of the table, so this check relies on the texts
    // being in English.
    EXPECT_EQ(needs.createProfileDescription(),
              QStringLiteral("The new application tab will open when a new profile is created. You will be able to "
                             "enter your login credentials and go online."));
}

TEST_F(WindowServicesTest, ShowingAProfileAsksForItsTab)
{
    QMainWindow window;
    auto *appContext = new AppContext(&window);
    ProfileManagerNeedsImpl needs(appContext, &window);
    Profile *profile = config()->getOrCreateProfile(QStringLiteral("work"));
    // The spy records the requested name, which shows that the context was asked without needing a
    // real tab.
    QSignalSpy spy(appContext, &AppContext::setCurrentProfileRequested);
    needs.showMainWindow(profile);
    needs.clicked(profile);
    // One request comes from showMainWindow and one from clicked, which calls it.
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("work"));
    EXPECT_EQ(spy.at(1).at(0).toString(), QStringLiteral("work"));
    // Asking for the tab must not show the window by itself.
    EXPECT_FALSE(window.isVisible());
}

TEST_F(WindowServicesTest, PaletteFollowsOnlyThePaletteSection)
{
    // Stored before the watcher exists, so the first two checks can only pass through the update
    // made in its constructor.
    store<PaletteConfig>([](PaletteConfig &p) {
        p.m_isDarkMode = false;
        p.m_tintColorLight = QColor(0x30, 0x60, 0xC0);
        p.m_saturationLight = -40;
        p.m_lightnessLight = 10;
    });
    PaletteConfigWatcher watcher(nullptr);
    MPalette *palette = MPalette::global();
    EXPECT_FALSE(palette->isDark());
    EXPECT_EQ(palette->tone(), expectedTone(PaletteConfig::getFrom(config())));
    // Created after the first update, so it counts later changes only.
    QSignalSpy changed(palette, &MPalette::changed);

    // This updates the config but leaves the palette section equal, so the watcher must not touch
    // the palette.
    store<GeneralConfig>([](GeneralConfig &g) { g.m_isStatusBarVisible = !g.m_isStatusBarVisible; });
    EXPECT_EQ(changed.size(), 0);

    // The system mode flag does not enter the tone, yet it makes the sections unequal and so sets
    // the palette again. The check asks for at least one signal and leaves the exact number open.
    store<PaletteConfig>([](PaletteConfig &p) { p.m_useSystemMode = !p.m_useSystemMode; });
    EXPECT_GE(changed.size(), 1);

    // Switching the mode and changing the dark values in one save checks that the tone is taken
    // from the dark fields.
    store<PaletteConfig>([](PaletteConfig &p) {
        p.m_isDarkMode = true;
        p.m_tintColorDark = QColor(0x80, 0x20, 0x20);
        p.m_saturationDark = 20;
        p.m_lightnessDark = -30;
    });
    EXPECT_TRUE(palette->isDark());
    const QColor dark = expectedTone(PaletteConfig::getFrom(config()));
    EXPECT_EQ(palette->tone(), dark);

    // A light tint change while dark: recomputed from the dark settings.
    changed.clear();
    store<PaletteConfig>([](PaletteConfig &p) { p.m_tintColorLight = QColor(0x10, 0xA0, 0x10); });
    // The signal is expected even though the resulting tone stays the same.
    EXPECT_GE(changed.size(), 1);
    EXPECT_TRUE(palette->isDark());
    EXPECT_EQ(palette->tone(), dark);

    // Leave the process palette light for other tests.
    store<PaletteConfig>([](PaletteConfig &p) { p = PaletteConfig(); });
}

} // namespace
