// Settings trees as the settings file may hold them ("path=value" per line) read by
// every typed section: nothing may fault, and after two write-read passes the written
// tree must be stable (the first pass may still move room preferences stored under
// another room's key).
#include "config_sections/AudioDevicesConfig.h"
#include "config_sections/AudioProcessingConfig.h"
#include "config_sections/AudioStreamingConfig.h"
#include "config_sections/CameraConfig.h"
#include "config_sections/DiagnosticsConfig.h"
#include "config_sections/FoldersConfig.h"
#include "config_sections/FontsAndUiScaleConfig.h"
#include "config_sections/GeneralConfig.h"
#include "config_sections/LoginConfig.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "config_sections/MainWindowUiConfig.h"
#include "config_sections/MyPresenceStatusConfig.h"
#include "config_sections/NetworkProxyConfig.h"
#include "config_sections/PaletteConfig.h"
#include "config_sections/PushNotificationsConfig.h"
#include "config_sections/TextMessageEditorConfig.h"
#include "config_sections/VoipStreamingConfig.h"
#include "opts/Opts.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void silent(QtMsgType, const QMessageLogContext &, const QString &) {}

template <typename Section>
void readThrice(const Opts &opts)
{
    Section first;
    first.fromOpts(opts);
    Section second;
    second.fromOpts(first.toOpts());
    const Opts written = second.toOpts();
    Section third;
    third.fromOpts(written);
    if (third.toOpts() != written || !(third == second))
        abort();
    // The generic equality of the sets must agree with the class's own.
    std::unique_ptr<ConfigSection> clone(second.clone());
    if (!clone->onSubclassEquals(second))
        abort();
    (void)opts.toJson();
    (void)opts.toString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool once = (qInstallMessageHandler(silent), true);
    (void)once;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    Opts opts;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            opts.putString(line.left(eq), line.mid(eq + 1));
    }
    readThrice<AudioDevicesConfig>(opts);
    readThrice<CameraConfig>(opts);
    readThrice<AudioProcessingConfig>(opts);
    readThrice<VoipStreamingConfig>(opts);
    readThrice<AudioStreamingConfig>(opts);
    readThrice<LoginConfig>(opts);
    readThrice<NetworkProxyConfig>(opts);
    readThrice<PushNotificationsConfig>(opts);
    readThrice<MyPresenceStatusConfig>(opts);
    readThrice<DiagnosticsConfig>(opts);
    readThrice<GeneralConfig>(opts);
    readThrice<FontsAndUiScaleConfig>(opts);
    readThrice<TextMessageEditorConfig>(opts);
    readThrice<MainWindowUiConfig>(opts);
    readThrice<MainWidgetUiConfig>(opts);
    readThrice<FoldersConfig>(opts);
    readThrice<PaletteConfig>(opts);
    return 0;
}
