/*
 * Assembles the options window of a profile and opens it on request. popup() gives ToolWidget a
 * key that identifies the window, a factory that runs the constructor, and the display options,
 * then selects a page in the widget it gets back. The constructor has a fixed order: config
 * sections are registered first, then deferred page building is switched on, and after that the
 * titles and pages are added, profile-specific ones before the common ones.
 */
#include "OmbrixOptionsWidget.h"

#include "impl/AudioDevicesOptionsPage.h"
#include "impl/AudioStreamerOptionsPage.h"
#include "impl/CameraDeviceOptionsPage.h"
#include "impl/DiagnosticsOptionsPage.h"
#include "impl/FoldersOptionsPage.h"
#include "impl/FontsAndUiScaleOptionsPage.h"
#include "impl/GeneralOptionsPage.h"
#include "impl/LoginOptionsPage.h"
#include "impl/Msg.h"
#include "impl/MyPresenceStatusOptionsPage.h"
#include "impl/NetworkProxyOptionsPage.h"
#include "impl/TextMessageEditorOptionsPage.h"

#include "NavigationPane.h"
#include "NotificationPlayer.h"
#include "PaletteOptionsPage.h"
#include "ScreenSharingControl.h"
#include "SpellChecker.h"
#include "VideoStreamer.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigSection.h"
#include "application_config/Profile.h"
#include "config_sections/GeneralConfig.h"
#include "prime/StringUtil.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QDebug>

using namespace options_dialog_impl;

void OmbrixOptionsWidget::popup(QWidget *parent, Profile *profile, const QString &optionsPageName)
{
    if (!profile) {
        qCritical() << "profile == nullptr";
        return;
    }
    ToolWidgetOptions options;
    options.setInToolWindowIfOnDesktop(GeneralConfig::getFrom(ApplicationConfig::global()).m_viewMode
                                       == ViewMode::Split);
    options.setInScrollArea(false);
    // The name is cut from a literal signature, so it has to be edited by hand if the class or the
    // method is renamed. Being static, it is computed on the first call only; the profile name in
    // the key below keeps the windows of two profiles apart.
    static const QString name = StringUtil::fullClassNameFromFullMethodName(
        QStringLiteral("static void OmbrixOptionsWidget::popup(QWidget*, Profile*, const QString&)"));
    const ToolWidgetKey key(name, profile->profileName());
    // The widget is created without a parent, because `parent` goes to ToolWidget. The lambda
    // copies the profile pointer, so the profile has to be alive whenever the factory runs.
    ToolWidget *tool =
        ToolWidget::popup([profile] { return new OmbrixOptionsWidget(profile, nullptr); }, parent, key, options);
    // With an empty page name the window keeps whatever page it is showing.
    if (!tool || optionsPageName.isEmpty())
        return;
    if (auto *widget = qobject_cast<OmbrixOptionsWidget *>(tool->dialogWidget()))
        widget->setCurrentOptionsPage(optionsPageName);
}

OmbrixOptionsWidget::OmbrixOptionsWidget(Profile *profile, QWidget *parent)
    : OptionsWidget(profile, parent)
{
    // The hosted pages of other modules read sections that those modules register when
    // they start, which a profile that is not logged in has not done yet.
    for (ConfigSection *section : {NavigationPane::createConfig(), VideoStreamer::createConfig()}) {
        ApplicationConfig::global()->registerProfileConfigSection(*section);
        // The section object serves only the registration call; its ownership came with
        // createConfig(), so it ends here.
        delete section;
    }
    // Each page builds its controls when it is first shown.
    setBuildsPagesWhenShown(true);
    // Deferred building must be on before the first page is created, since page constructors such
    // as LoginOptionsPage's neighbours for audio and folders end in buildNowOrWhenShown().
    addTitleText(Msg::profile_specific_settings());
    addOptionsPage(new LoginOptionsPage(this));
    addOptionsPage(new NetworkProxyOptionsPage(this));
    addOptionsPage(NavigationPane::createOptionsPage(this));
    addOptionsPage(new MyPresenceStatusOptionsPage(this));
    addOptionsPage(NotificationPlayer::createOptionsPage(this));
    addOptionsPage(SpellChecker::createOptionsPage(this));
    addOptionsPage(new AudioDevicesOptionsPage(this));
    addOptionsPage(new CameraDeviceOptionsPage(this));
    addOptionsPage(new AudioStreamerOptionsPage(this));
    addOptionsPage(VideoStreamer::createOptionsPage(this));
    addOptionsPage(new FoldersOptionsPage(this));

    addTitleText(Msg::common_settings_to_all_profiles());
    addOptionsPage(new GeneralOptionsPage(this));
    addOptionsPage(new PaletteOptionsPage(this));
    addOptionsPage(new FontsAndUiScaleOptionsPage(this));
    addOptionsPage(new TextMessageEditorOptionsPage(this));
    addOptionsPage(ScreenSharingControl::createOptionsPage(this));
    addOptionsPage(new DiagnosticsOptionsPage(this));
}
