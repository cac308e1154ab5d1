/*
 * Tests how the pointer style travels between the settings, the options page and its preview. The
 * fixture puts a real page into an OptionsWidget on a test profile. The tests then move sliders or
 * send mouse events and read the result from the widgets, from the configuration, or as raw values
 * from the settings. Two tests need no page: one for the configuration defaults and one for the
 * hue slider.
 */
#include "OptionsWidget.h"
#include "ScreenSharingControl.h"
#include "impl/HueSlider.h"
#include "impl/RemoteCursorPreviewWidget.h"
#include "impl/ScreenSharingConfig.h"
#include "impl/ScreenSharingOptionsPage.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/Config.h"
#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"

#include <QPointer>
#include <QSettings>
#include <QSlider>
#include <QTest>

using screen_sharing_gui_impl::ScreenSharingConfig;
using screen_sharing_gui_impl::ScreenSharingOptionsPage;

namespace {

// Reads through a fresh QSettings and not through the configuration classes, so a test sees what
// was really written. An invalid QVariant means the key is absent.
QVariant stored(const char *key)
{
    QSettings settings;
    return settings.value(QStringLiteral("common_configs/screen-sharing-config/") + QLatin1String(key));
}

TEST(ScreenSharingConfigTest, AnEmptySettingsFileGivesTheDefaults)
{
    const ScreenSharingConfig config;
    EXPECT_EQ(config.m_cursorSizeInDip, 18);
    EXPECT_EQ(config.m_cursorHighlightSpotRadiusInDip, 24);
    // The value is ordered alpha, red, green, blue: yellow at alpha 0x80, which is 128 of 255.
    EXPECT_EQ(config.m_cursorHighlightSpotColor.rgba(), 0x80ffff00u);
    EXPECT_EQ(config.className(), QStringLiteral("ScreenSharingConfig"));
}

class ScreenSharingOptionsPageTest : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        widget = new OptionsWidget(config()->getOrCreateProfile(QStringLiteral("work")));
        page = static_cast<ScreenSharingOptionsPage *>(ScreenSharingControl::createOptionsPage(widget));
        widget->addOptionsPage(page);
        widget->resize(900, 700);
        widget->show();
        // 18 is the default pointer size, so reaching it shows that the defaults have arrived in
        // the sliders before a test body starts.
        ASSERT_TRUE(testkit::waitUntil([this] { return page->cursorSizeSlider()->value() == 18; }));
    }

    void TearDown() override
    {
        // The widget was built on a profile from the fixture's configuration, so it goes before
        // the base class tears that down.
        delete widget;
        ConfigFixture::TearDown();
    }

    QPointer<OptionsWidget> widget;
    ScreenSharingOptionsPage *page = nullptr;
};

TEST_F(ScreenSharingOptionsPageTest, LoadsTheStoredOrDefaultStyleIntoTheSliders)
{
    EXPECT_EQ(page->title(), QStringLiteral("Screen Sharing"));
    EXPECT_FALSE(page->icon().isNull());
    // One colour feeds two sliders: 0x400000ff is pure blue, hue 240, with alpha 0x40, which is
    // 64.
    ScreenSharingConfig(30, 5, QColor::fromRgba(0x400000ff)).saveTo(ApplicationConfig::global());
    page->load(false);
    EXPECT_EQ(page->cursorSizeSlider()->value(), 30);
    EXPECT_EQ(page->spotSizeSlider()->value(), 5);
    EXPECT_EQ(page->hueSlider()->hueValue(), 240);
    EXPECT_EQ(page->opacitySlider()->value(), 0x40);

    // Passing true shows the defaults although the store still holds 30 and 5. Default yellow
    // gives hue 60, and alpha 0x80 gives 128.
    page->load(true);
    EXPECT_EQ(page->cursorSizeSlider()->value(), 18);
    EXPECT_EQ(page->spotSizeSlider()->value(), 24);
    EXPECT_EQ(page->hueSlider()->hueValue(), 60);
    EXPECT_EQ(page->opacitySlider()->value(), 128);
}

TEST_F(ScreenSharingOptionsPageTest, SlidersUpdateThePreviewAtOnceAndNothingIsWrittenBeforeSaving)
{
    EXPECT_FALSE(page->hasUnsavedChanges());
    page->spotSizeSlider()->setValue(0);
    page->cursorSizeSlider()->setValue(40);
    testkit::processEventsFor(50);
    page->preview()->grab();
    // No spot: the picture is twice the pointer size.
    EXPECT_EQ(page->preview()->cursorImage().width(), qRound(80 * page->preview()->devicePixelRatioF()));
    EXPECT_TRUE(page->hasUnsavedChanges());
    // The page reports a change, yet the key is still absent, because the sliders alone write
    // nothing.
    EXPECT_FALSE(stored("m_cursorSizeInDip").isValid());

    page->hueSlider()->setValue(200);
    page->opacitySlider()->setValue(0);
    page->save();
    // Values are compared as text. The colour is stored as the decimal form of its unsigned ARGB
    // value, so 0x0000aaff is expected as "43775".
    EXPECT_EQ(stored("m_cursorSizeInDip").toString(), QStringLiteral("40"));
    EXPECT_EQ(stored("m_cursorHighlightSpotRadiusInDip").toString(), QStringLiteral("0"));
    // Hue 200 at full saturation and value is (0, 170, 255); opacity 0.
    EXPECT_EQ(stored("m_cursorHighlightSpotColor").toString(), QString::number(0x0000aaffu));

    // A new store reads the same back.
    reopen();
    ScreenSharingConfig::registerInApplicationConfig();
    const ScreenSharingConfig &read = ScreenSharingConfig::getFrom(ApplicationConfig::global());
    EXPECT_EQ(read.m_cursorSizeInDip, 40);
    EXPECT_EQ(read.m_cursorHighlightSpotColor.rgba(), 0x0000aaffu);
}

TEST_F(ScreenSharingOptionsPageTest, DraggingInThePreviewHidesThePointerAndMovesTheSimulatedOne)
{
    auto *preview = page->preview();
    QTest::mousePress(preview, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    EXPECT_EQ(preview->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(preview->cursorPosition(), QPoint(30, 40));
    // Built by hand because a drag move names no changed button but carries the left one as held.
    // sendEvent() delivers it before returning, so the position can be checked at once.
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 70), QPointF(60, 70), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(preview, &move);
    EXPECT_EQ(preview->cursorPosition(), QPoint(60, 70));
    QTest::mouseRelease(preview, Qt::LeftButton, Qt::NoModifier, QPoint(60, 70));
    EXPECT_EQ(preview->cursor().shape(), Qt::ArrowCursor);
    // The same kind of move with no button held must leave the simulated pointer at (60, 70).
    QMouseEvent hover(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(preview, &hover);
    EXPECT_EQ(preview->cursorPosition(), QPoint(60, 70));
}

TEST(HueSliderTest, ColoursMapToHuesAndBack)
{
    screen_sharing_gui_impl::HueSlider slider(nullptr);
    slider.setColor(QColor(0, 170, 255));
    EXPECT_EQ(slider.hueValue(), 200);
    EXPECT_EQ(slider.color(), QColor(0, 170, 255));
    // QColor reports hue -1 for a grey, and the slider has to turn that into 0. Saturation and
    // brightness are not kept, so grey comes back as full red.
    slider.setColor(QColor(128, 128, 128)); // no hue: red
    EXPECT_EQ(slider.value(), 0);
    EXPECT_EQ(slider.color(), QColor(255, 0, 0));
}

} // namespace
