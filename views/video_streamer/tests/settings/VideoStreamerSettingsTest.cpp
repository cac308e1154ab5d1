/*
 * Checks the streamer settings first as a config section alone, then through the options page in a
 * shown OptionsWidget. The section tests pass values through Opts, where they are held as strings,
 * and compare the raw fields with what the accessors return. The page tests may store a section,
 * then open the page, act on its controls and read the label texts or the saved section. An access
 * class that the page declares as a friend hands them its private controls.
 */
#include "OptionsWidget.h"
#include "VideoEncoderConfig.h"
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "impl/Utils.h"
#include "impl/VideoCodecLabel.h"
#include "impl/VideoStreamerConfig.h"
#include "impl/VideoStreamerOptionsPage.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/MLabel.h"
#include "widgets/mmenu/MMenu.h"

#include <QAction>
#include <QApplication>

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QSettings>
#include <QSignalSpy>
#include <QSlider>

#include <gtest/gtest.h>

using namespace video_streamer_impl;

namespace video_streamer_impl {

// The page's controls, for the tests.
class VideoStreamerOptionsPageTestAccess
{
public:
    explicit VideoStreamerOptionsPageTestAccess(VideoStreamerOptionsPage *page) : p(page) {}
    MCheckBox *checkBox() const { return p->m_useNewStreamerCheckBox; }
    VideoCodecLabel *codec() const { return p->m_codecLabel; }
    MLabel *frameRateLabel() const { return p->m_frameRateLabel; }
    QSlider *frameRate() const { return p->m_frameRateSlider; }
    MLabel *frameSizeLabel() const { return p->m_frameSizeLabel; }
    QSlider *frameSize() const { return p->m_frameSizeSlider; }
    MLabel *bitrate() const { return p->m_bitrateLabel; }

private:
    VideoStreamerOptionsPage *p;
};

} // namespace video_streamer_impl

namespace {

// Sets just the keys given, so a test can feed fromOpts() a section in which the other values are
// missing.
Opts optsOf(std::initializer_list<std::pair<const char *, const char *>> values)
{
    Opts opts;
    for (const auto &[key, value] : values)
        opts.putString(QString::fromLatin1(key), QString::fromUtf8(value));
    return opts;
}

} // namespace

TEST(VideoStreamerConfigTest, DefaultsAndStoredForm)
{
    const VideoStreamerConfig config;
    EXPECT_TRUE(config.isUseNewVideoStreamer());
    EXPECT_EQ(config.videoCodingFormat(), VideoCodingFormat(VideoCodingFormat::H264));
    EXPECT_EQ(config.videoFramesPerSecond(), 30);
    EXPECT_EQ(config.videoFrameSizeNumber(), 12);
    // The size follows from the number: 12 * 30 = 360 wide and 12 * 20 = 240 high.
    EXPECT_EQ(config.videoFrameSize(), QSize(360, 240));
    EXPECT_EQ(config.className(), QStringLiteral("VideoStreamerConfig"));

    // Each value set here differs from its default, so one that got lost on the way through
    // toOpts() and fromOpts() would show in the comparison below.
    VideoStreamerConfig changed;
    changed.setUseNewVideoStreamer(false);
    changed.setVideoCodingFormat(VideoCodingFormat::VP9);
    changed.setVideoFramesPerSecond(15);
    changed.setVideoFrameSizeNumber(20);
    const Opts opts = changed.toOpts();
    EXPECT_EQ(opts.getString(QStringLiteral("m_isUseNewVideoStreamer"), QString()), QStringLiteral("FALSE"));
    // The codec is stored as its number, not its name. Renumbering the codecs would make saved
    // settings read as something else.
    EXPECT_EQ(opts.getString(QStringLiteral("m_videoCodingFormat"), QString()), QStringLiteral("3"));
    VideoStreamerConfig read;
    read.fromOpts(opts);
    EXPECT_EQ(read, changed);
    EXPECT_NE(read, config);
}

TEST(VideoStreamerConfigTest, StoredValuesAreHeldInRangeByTheAccessors)
{
    // Each row holds the stored strings and what the accessors make of them. In the third, 61
    // comes back as 60, and 31 is held to 30, which gives 30 * 30 = 900 by 30 * 20 = 600.
    struct Case
    {
        const char *fps;
        const char *sizeNumber;
        int heldFps;
        QSize size;
    } cases[] = {
        {"0", "0", 1, QSize(30, 20)},
        {"-5", "-1", 1, QSize(30, 20)},
        {"61", "31", 60, QSize(900, 600)},
        {"24", "1", 24, QSize(30, 20)},
        {"x", "y", 30, QSize(360, 240)}, // unreadable: the defaults
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fps);
        VideoStreamerConfig config;
        config.fromOpts(optsOf({{"m_videoFramesPerSecond", c.fps}, {"m_videoFrameSizeNumber", c.sizeNumber}}));
        EXPECT_EQ(config.videoFramesPerSecond(), c.heldFps);
        EXPECT_EQ(config.videoFrameSize(), c.size);
    }
    // The setters hold the range as well: the raw fields are read here, and they already contain
    // 60 and 1, not 500 and 0.
    VideoStreamerConfig config;
    config.setVideoFramesPerSecond(500);
    EXPECT_EQ(config.m_videoFramesPerSecond, 60);
    config.setVideoFrameSizeNumber(0);
    EXPECT_EQ(config.m_videoFrameSizeNumber, 1);

    // The capture has to exist before fromOpts() runs, since the message is logged while the value
    // is read. The unknown codec number 9 becomes Undefined, and toCodecType() then falls back to
    // H264, so an encoder can still be chosen.
    testkit::LogCapture log;
    config.fromOpts(optsOf({{"m_videoCodingFormat", "9"}}));
    EXPECT_EQ(config.videoCodingFormat(), VideoCodingFormat(VideoCodingFormat::Undefined));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unexpected intValue:")));
    EXPECT_EQ(Utils::toCodecType(config.videoCodingFormat()), av_media_kit::CodecType::H264);
}

TEST(VideoStreamerConfigTest, CodecMappingAndBitrateHints)
{
    struct Case
    {
        VideoCodingFormat::Value format;
        av_media_kit::CodecType codec;
        qint64 kilobytesPerSecond; // 360 x 240 at 30 fps
    } cases[] = {
        {VideoCodingFormat::H264, av_media_kit::CodecType::H264, 33},
        {VideoCodingFormat::H265, av_media_kit::CodecType::H265, 29},
        {VideoCodingFormat::VP9, av_media_kit::CodecType::VP9, 28},
        {VideoCodingFormat::AV1, av_media_kit::CodecType::AV1, 24},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Utils::toCodecType(c.format), c.codec);
        EXPECT_EQ(Utils::toVideoCodingFormat(c.codec), VideoCodingFormat(c.format));
        EXPECT_EQ(av_media_kit::VideoEncoderConfig::averageBitRateHint(c.codec, 30, QSize(360, 240),
                                                                       av_media_kit::VideoEncoderConfig::Low),
                  c.kilobytesPerSecond);
    }
    // The hint is in whole kilobytes per second, so one tiny picture per second comes out as 0.
    EXPECT_EQ(av_media_kit::VideoEncoderConfig::averageBitRateHint(av_media_kit::CodecType::H264, 1, QSize(30, 20),
                                                                   av_media_kit::VideoEncoderConfig::Low),
              0);
    // The fallback to H264 applies in this direction too, so Undefined does not survive a
    // conversion.
    EXPECT_EQ(Utils::toVideoCodingFormat(av_media_kit::CodecType::Undefined), VideoCodingFormat(VideoCodingFormat::H264));
}

// Prepares a profile that knows the streamer section, but leaves the page closed. A test that
// needs other than default settings calls store() before open(), so that the page loads them.
class VideoStreamerOptionsPageTest : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        config()->registerProfileConfigSection(VideoStreamerConfig());
        profile = config()->getOrCreateProfile(QStringLiteral("work"));
    }

    void open()
    {
        widget = new OptionsWidget(profile);
        page = new VideoStreamerOptionsPage(widget);
        controls = std::make_unique<VideoStreamerOptionsPageTestAccess>(page);
        widget->addOptionsPage(page);
        widget->resize(900, 600);
        widget->show();
        // The frame rate label gets its text in adjustControls(), so a text in it shows that the
        // controls exist and have been adjusted at least once.
        ASSERT_TRUE(testkit::waitUntil([this] { return !controls->frameRateLabel()->text().isEmpty(); }));
    }

    void TearDown() override
    {
        // The widget was built on the profile, so it goes before the base fixture is torn down. If
        // a test never opened the page, the pointer is null and the delete does nothing.
        delete widget;
        ConfigFixture::TearDown();
    }

    void store(const VideoStreamerConfig &section) { section.saveTo(profile); }

    Profile *profile = nullptr;
    OptionsWidget *widget = nullptr;
    VideoStreamerOptionsPage *page = nullptr;
    std::unique_ptr<VideoStreamerOptionsPageTestAccess> controls;
};

TEST_F(VideoStreamerOptionsPageTest, ShowsTheStoredSettingsAndWhatTheyMean)
{
    open();
    EXPECT_EQ(page->autoSavePolicy(), OptionsPage::AutoSaveNever);
    EXPECT_TRUE(controls->checkBox()->isChecked());
    EXPECT_EQ(controls->codec()->text(), QStringLiteral("H264"));
    EXPECT_EQ(controls->frameRate()->value(), 30);
    EXPECT_EQ(controls->frameSize()->value(), 12);
    EXPECT_EQ(controls->frameRateLabel()->text(), QStringLiteral("Frame rate: 30 per second"));
    EXPECT_EQ(controls->frameSizeLabel()->text(), QStringLiteral("Resolution: 360x240 pixels"));
    EXPECT_EQ(controls->bitrate()->text(), QStringLiteral("Estimated Bitrate ≈ 33 KB/s"));

    // There is no wait between moving the sliders and reading the labels, so the texts have to be
    // updated within setValue() itself.
    controls->frameRate()->setValue(1);
    controls->frameSize()->setValue(1);
    EXPECT_EQ(controls->frameSizeLabel()->text(), QStringLiteral("Resolution: 30x20 pixels"));
    EXPECT_EQ(controls->bitrate()->text(), QStringLiteral("Estimated Bitrate ≈ 0 KB/s"));
    controls->codec()->setVideoCodec(VideoCodingFormat::VP9);
    // Back at the rate and size that gave 33 KB/s with H264, so the 28 below comes from the codec
    // alone.
    controls->frameRate()->setValue(30);
    controls->frameSize()->setValue(12);
    EXPECT_EQ(controls->bitrate()->text(), QStringLiteral("Estimated Bitrate ≈ 28 KB/s"));
}

TEST_F(VideoStreamerOptionsPageTest, ClearedCheckBoxDisablesTheValuesButSavingKeepsThem)
{
    // The frame rate is written to the field directly because the setter would raise the 0 to 1
    // before it was stored.
    VideoStreamerConfig stored;
    stored.setVideoCodingFormat(VideoCodingFormat::H265);
    stored.m_videoFramesPerSecond = 0; // as an old settings file may hold it
    stored.setVideoFrameSizeNumber(7);
    store(stored);
    open();
    EXPECT_EQ(controls->frameRate()->value(), 1);

    controls->checkBox()->setChecked(false);
    // Waiting for one control is enough, as adjustControls() switches them all in the same loop.
    ASSERT_TRUE(testkit::waitUntil([this] { return !controls->frameRate()->isEnabled(); }));
    for (QWidget *control : std::initializer_list<QWidget *>{controls->codec(), controls->frameRateLabel(),
                                                             controls->frameSizeLabel(), controls->frameSize(),
                                                             controls->bitrate()})
        EXPECT_FALSE(control->isEnabled());
    EXPECT_TRUE(controls->checkBox()->isEnabled());

    // Called by hand because the page never saves by itself. The stored 0 was shown as 1 and is
    // therefore saved as 1, while the codec and the size number come through unchanged although
    // their controls are disabled.
    page->save();
    const VideoStreamerConfig &saved = VideoStreamerConfig::getFrom(profile);
    EXPECT_FALSE(saved.isUseNewVideoStreamer());
    EXPECT_EQ(saved.videoCodingFormat(), VideoCodingFormat(VideoCodingFormat::H265));
    EXPECT_EQ(saved.m_videoFramesPerSecond, 1);
    EXPECT_EQ(saved.m_videoFrameSizeNumber, 7);
}

TEST_F(VideoStreamerOptionsPageTest, CodecLabel)
{
    VideoStreamerConfig stored;
    stored.m_videoCodingFormat = VideoCodingFormat::fromInt(0);
    store(stored);
    open();
    EXPECT_EQ(controls->codec()->text(), QStringLiteral("Undefined"));

    // The spy is created after the page has opened, so signals from loading are not counted.
    // Setting the value the label already has must not emit one.
    QSignalSpy changes(controls->codec(), &VideoCodecLabel::videoCodecChanged);
    controls->codec()->setVideoCodec(VideoCodingFormat::Undefined);
    EXPECT_EQ(changes.count(), 0);

    controls->codec()->onClicked();
    QList<QAction *> actions;
    // The menu may appear only after events have run, hence the polling. findChildren() looks
    // below a widget and not at the widget itself, so the menu is sought under the top-level
    // widgets and, if that finds nothing, under the options widget.
    ASSERT_TRUE(testkit::waitUntil([&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            for (auto *menu : top->findChildren<MMenu *>())
                actions = menu->actions();
        if (actions.isEmpty())
            for (auto *menu : widget->findChildren<MMenu *>())
                actions = menu->actions();
        return !actions.isEmpty();
    }));
    QStringList names;
    for (QAction *action : actions)
        names.append(action->text());
    // Undefined is the current codec but is not offered. The order matters as well, since the next
    // step picks VP9 by its index, 2.
    EXPECT_EQ(names, (QStringList{QStringLiteral("H264"), QStringLiteral("H265"), QStringLiteral("VP9"),
                                  QStringLiteral("AV1")}));
    actions[2]->trigger();
    EXPECT_EQ(controls->codec()->videoCodec(), VideoCodingFormat(VideoCodingFormat::VP9));
    EXPECT_EQ(changes.count(), 1);
}
