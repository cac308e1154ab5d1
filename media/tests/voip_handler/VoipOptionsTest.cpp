/*
 * Pins down the value semantics of the VoIP option types: when two objects count as equal and what
 * their toString() texts look like. The equality tests start from a base object and vary one
 * argument or field per check, so a failure points at the member that was left out of the
 * comparison. The text test compares exact strings for the small types, then checks how VoipConfig
 * strings its parts together. The tests share nothing but two constant devices.
 */
#include "AudioDevicesOptions.h"
#include "AudioProcessingOptions.h"
#include "UdpFaultSimulatorConfig.h"
#include "VoipConfig.h"
#include "VoipIntercomSummary.h"
#include "VoipStreamingOptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The first argument is the id and the second the name. Both take part in equality, so a device
// with the same id under another name is a different device.
const MediaDeviceInfo Headset(QStringLiteral("alsa_input.usb"), QStringLiteral("Headset"));
const MediaDeviceInfo Speakers(QStringLiteral("alsa_output.pci"), QStringLiteral("Speakers"));

// One row of the equality table: other is compared with a common base, and equal is the result
// expected from operator==. The name is printed on failure.
struct DevicesCase
{
    const char *name;
    AudioDevicesOptions other;
    bool equal;
};

// Volumes compare fuzzily on 1 + volume, devices exactly.
TEST(VoipOptionsTest, DevicesOptionsEquality)
{
    // The rows below repeat these four arguments and change at most one. A difference of 1e-13 in
    // a volume must still count as equal, while 0.001 must not, so the tolerance has to lie
    // between the two.
    const AudioDevicesOptions base(Headset, 1.0, Speakers, 1.0);
    const DevicesCase cases[] = {
        {"same", AudioDevicesOptions(Headset, 1.0, Speakers, 1.0), true},
        {"input volume within 1e-13", AudioDevicesOptions(Headset, 1.0 + 1e-13, Speakers, 1.0), true},
        {"output volume within 1e-13", AudioDevicesOptions(Headset, 1.0, Speakers, 1.0 + 1e-13), true},
        {"input volume 1.001", AudioDevicesOptions(Headset, 1.001, Speakers, 1.0), false},
        {"output volume 1.001", AudioDevicesOptions(Headset, 1.0, Speakers, 1.001), false},
        {"input device", AudioDevicesOptions(MediaDeviceInfo(), 1.0, Speakers, 1.0), false},
        {"output device name", AudioDevicesOptions(Headset, 1.0, MediaDeviceInfo(Speakers.id(), QStringLiteral("x")), 1.0), false},
    };
    for (const DevicesCase &c : cases) {
        EXPECT_EQ(base == c.other, c.equal) << c.name;
        // Checked apart from ==, so that the two operators cannot drift into contradicting each
        // other.
        EXPECT_EQ(base != c.other, !c.equal) << c.name;
    }
    // A default object means no chosen devices and both volumes at 1.0, not at zero.
    EXPECT_EQ(AudioDevicesOptions(), AudioDevicesOptions(MediaDeviceInfo(), 1.0, MediaDeviceInfo(), 1.0));
}

// Every field takes part in the comparison of the other option types.
TEST(VoipOptionsTest, EveryFieldTakesPartInEquality)
{
    // These values must differ from those set by the lambdas below, for example 30 against 31 for
    // the gain. Changing one here to match its lambda would turn that change into a no-op and fail
    // the test.
    const AudioProcessingOptions processing(true, true, 30, 4, true, true, 1, false);
    // One change per field. A field added to the type needs its own lambda here, otherwise nothing
    // notices when operator== ignores it.
    const std::function<void(AudioProcessingOptions &)> processingChanges[] = {
        [](auto &o) { o.m_isEchoCancellerEnabled = false; },    [](auto &o) { o.m_isGainControllerEnabled = false; },
        [](auto &o) { o.m_maxGainDb = 31; },                    [](auto &o) { o.m_maxGainDbPerSecond = 5; },
        [](auto &o) { o.m_isHighPassFilterEnabled = false; },   [](auto &o) { o.m_isNoiseSuppressionEnabled = false; },
        [](auto &o) { o.m_noiseSuppressionLevel = 2; },         [](auto &o) { o.m_isRnNoiseProcessorEnabled = true; },
    };
    for (const auto &change : processingChanges) {
        // A fresh copy for every change. If changes piled up in one object, the first would keep
        // it unequal and hide a later field missing from the comparison.
        AudioProcessingOptions other = processing;
        change(other);
        // The changes carry no names, so the printed text is what tells which of them went
        // unnoticed.
        EXPECT_NE(processing, other) << other.toString().toStdString();
    }

    const VoipStreamingOptions streaming(true, false, 20, 24000);
    const std::function<void(VoipStreamingOptions &)> streamingChanges[] = {
        [](auto &o) { o.m_isNewStreamerEnabled = false; }, [](auto &o) { o.m_isSilenceSuppressionEnabled = true; },
        [](auto &o) { o.m_audioPacketDurationInMilliseconds = 40; }, [](auto &o) { o.m_audioBitrate = 32000; },
    };
    for (const auto &change : streamingChanges) {
        VoipStreamingOptions other = streaming;
        change(other);
        EXPECT_NE(streaming, other) << other.toString().toStdString();
    }

    // The nested parts are swapped one at a time. The last two checks rely on default processing
    // and streaming options being unlike the ones built above.
    const VoipConfig config(AudioDevicesOptions(Headset, 1.0, Speakers, 0.5), processing, streaming);
    EXPECT_EQ(config, VoipConfig(AudioDevicesOptions(Headset, 1.0, Speakers, 0.5), processing, streaming));
    EXPECT_NE(config, VoipConfig(AudioDevicesOptions(Headset, 1.0, Speakers, 0.6), processing, streaming));
    EXPECT_NE(config, VoipConfig(AudioDevicesOptions(Headset, 1.0, Speakers, 0.5), AudioProcessingOptions(), streaming));
    EXPECT_NE(config, VoipConfig(AudioDevicesOptions(Headset, 1.0, Speakers, 0.5), processing, VoipStreamingOptions()));

    // Each of the three unequal summaries flips exactly one flag of this one, so every flag is
    // shown to count by itself.
    const VoipIntercomSummary summary(true, false, true);
    EXPECT_EQ(summary, VoipIntercomSummary(true, false, true));
    EXPECT_NE(summary, VoipIntercomSummary(false, false, true));
    EXPECT_NE(summary, VoipIntercomSummary(true, true, true));
    EXPECT_NE(summary, VoipIntercomSummary(true, false, false));
    EXPECT_EQ(VoipIntercomSummary(), VoipIntercomSummary(false, false, false));
}

// One row of the text table; text is already rendered when the table is built, so a row can hold
// any option type.
struct TextCase
{
    const char *name;
    QString text;
    const char *expected;
};

TEST(VoipOptionsTest, DebugTexts)
{
    // The expected texts are exact: renaming or reordering a field, or changing a separator,
    // breaks a row. Volumes appear with up to six significant digits, so 0.25 stays as it is and
    // 1.0 / 3.0 becomes 0.333333. A device without a name shows "Use System Setting" as its
    // display name.
    const TextCase cases[] = {
        {"summary", VoipIntercomSummary().toString(),
         "VoipIntercomSummary[m_isListeningEnabled=false, m_isTalkingEnabled=false, "
         "m_hasAtLeastOneFarEndListener=false]"},
        // A level out of range is held (and shown) as given.
        {"processing", AudioProcessingOptions(true, false, 30, 4, true, true, 7, false).toString(),
         "AudioProcessingOptions[m_isEchoCancellerEnabled=true, m_isGainControllerEnabled=false, m_maxGainDb=30, "
         "m_maxGainDbPerSecond=4, m_isHighPassFilterEnabled=true, m_isNoiseSuppressionEnabled=true, "
         "m_noiseSuppressionLevel=7, m_isRnNoiseProcessorEnabled=false]"},
        {"streaming", VoipStreamingOptions(false, false, 10, 48000).toString(),
         "VoipStreamingOptions[m_isNewStreamerEnabled=false, m_isSilenceSuppressionEnabled=false, "
         "m_audioPacketDurationInMilliseconds=10, m_audioBitrate=48000]"},
        {"devices", AudioDevicesOptions(MediaDeviceInfo(), 0.25, Speakers, 1.0 / 3.0).toString(),
         "AudioDevicesOptions[m_audioInputDevice=MediaDeviceInfo[m_id=, m_name=, m_displayName=Use System Setting], "
         "m_audioInputVolume=0.25, m_audioOutputDevice=MediaDeviceInfo[m_id=alsa_output.pci, m_name=Speakers, "
         "m_displayName=Speakers], m_audioOutputVolume=0.333333]"},
        {"fault simulator", UdpFaultSimulatorConfig(true, 12.5).toString(),
         "UdpFaultSimulatorConfig[m_isEnabled=true, m_udpPacketLossPercentage=12.5]"},
    };
    // Converted to std::string so that a failure prints readable text and the comparison is by
    // content, not by pointer.
    for (const TextCase &c : cases)
        EXPECT_EQ(c.text.toStdString(), c.expected) << c.name;

    // Just the frame around the nested texts is checked; their contents are covered by the table
    // above, so a change there need not be repeated here.
    const QString config = VoipConfig().toString();
    EXPECT_TRUE(config.startsWith(QStringLiteral("VoipConfig[m_audioDevicesOptions=AudioDevicesOptions[")))
        << config.toStdString();
    EXPECT_TRUE(config.contains(QStringLiteral(", m_audioProcessingOptions=AudioProcessingOptions[")));
    EXPECT_TRUE(config.contains(QStringLiteral(", m_voipStreamingOptions=VoipStreamingOptions[")));
}

} // namespace
