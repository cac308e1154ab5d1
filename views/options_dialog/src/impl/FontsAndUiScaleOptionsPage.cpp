/*
 * Edits the fonts section of the application configuration through four widgets, each in its own
 * titled group. The controls are created first, then laid out, then connected to the page's change
 * handler. load() copies a section, stored or default, into the widgets, and save() copies the
 * widgets back over the stored section. The hidden groups take part in both directions like the
 * visible ones.
 */
#include "impl/FontsAndUiScaleOptionsPage.h"

#include "impl/FontEngineTypeWidget.h"
#include "impl/Msg.h"
#include "impl/PageLayouts.h"
#include "impl/Resources.h"
#include "impl/UiScaleWidget.h"

#include "application_config/ApplicationConfig.h"
#include "config_sections/FontsAndUiScaleConfig.h"
#include "typography/Typography.h"
#include "widgets/check/MGroupBox.h"
#include "widgets/font_picker/ZoomAndFontWidget.h"

#include <QFontInfo>
#include <QVBoxLayout>

namespace options_dialog_impl {

FontsAndUiScaleOptionsPage::FontsAndUiScaleOptionsPage(OptionsWidget *optionsWidget)
    : OptionsPage(optionsWidget)
{
    setTitle(Msg::fonts_and_ui_scale());
    setIcon(Resources::global().fontsAndUiScaleIcon);
    // Has to be called from this constructor and not from the base one: while the base constructor
    // runs, a virtual call to buildControls() would not reach this class.
    buildNowOrWhenShown();
}

void FontsAndUiScaleOptionsPage::buildControls()
{
    m_textMessageFont = new ZoomAndFontWidget(this);
    m_monospacedFont = new ZoomAndFontWidget(this);
    m_uiScale = new UiScaleWidget(this);
    m_fontEngine = new FontEngineTypeWidget(this);
    // QFontInfo gives the family the system really matched for the requested font, so the default
    // names a font in use and not just a wish.
    m_monospacedFont->setDefaultFontFamily(QFontInfo(Typography::global()->monospacedFont()).family());
    m_monospacedFont->setMonospacedFontsOnly(true);
    layoutControls();
    connectControls();
}

void FontsAndUiScaleOptionsPage::layoutControls()
{
    QVBoxLayout *page = createPageLayout(this, 20);
    page->setAlignment(Qt::AlignTop);
    // Titles and contents are matched by index, and the header's group accessors use the same
    // numbers: 0 text messages, 1 monospaced, 2 UI scale, 3 font engine. A change of order here
    // must be made there too, or the hide() calls below would hit the wrong groups.
    const QString titles[4] = {Msg::text_message_font(), Msg::monospaced_font(), Msg::user_interface_scale(),
                               Msg::font_engine()};
    QWidget *const contents[4] = {m_textMessageFont, m_monospacedFont, m_uiScale, m_fontEngine};
    for (int i = 0; i < 4; ++i) {
        m_groups[i] = new MGroupBox(titles[i], this);
        createGroupLayout(m_groups[i])->addWidget(contents[i]);
        // With an alignment the layout gives this group its preferred width at the left edge; the
        // other groups fill the width of the page.
        if (contents[i] == m_fontEngine)
            page->addWidget(m_groups[i], 0, Qt::AlignLeft);
        else
            page->addWidget(m_groups[i]);
    }
    page->addStretch(1);
    // Shown to nobody: both values only pass through load and save.
    uiScaleGroup()->hide();
    fontEngineGroup()->hide();
}

void FontsAndUiScaleOptionsPage::connectControls()
{
    // Nothing in load() blocks these signals, so values set from the configuration can reach
    // onOptionChanged() just as the user's edits do.
    connect(m_textMessageFont, &ZoomAndFontWidget::changed, this, &OptionsPage::onOptionChanged);
    connect(m_monospacedFont, &ZoomAndFontWidget::changed, this, &OptionsPage::onOptionChanged);
    connect(m_uiScale, &UiScaleWidget::uiScaleInPercentsChanged, this, &OptionsPage::onOptionChanged);
    connect(m_fontEngine, &FontEngineTypeWidget::fontEngineTypeChanged, this, &OptionsPage::onOptionChanged);
}

void FontsAndUiScaleOptionsPage::load(bool fromDefaults)
{
    const FontsAndUiScaleConfig &config = fromDefaults ? FontsAndUiScaleConfig::getDefault()
                                                       : FontsAndUiScaleConfig::getFrom(ApplicationConfig::global());
    m_textMessageFont->setZoomPercent(config.m_textMessageFontZoomPercent);
    m_textMessageFont->setFontFamily(config.textMessageFontFamily());
    m_monospacedFont->setZoomPercent(config.m_monospacedFontZoomPercent);
    m_monospacedFont->setFontFamily(config.monospacedFontFamily());
    m_uiScale->setUiScalePercent(config.m_uiScalePercent);
    m_fontEngine->setFontEngineType(config.m_fontEngineType);
}

void FontsAndUiScaleOptionsPage::save()
{
    ApplicationConfig *applicationConfig = ApplicationConfig::global();
    // This copy keeps the old values for the comparison at the end, which runs after saveTo() has
    // already replaced the section.
    const FontsAndUiScaleConfig stored = FontsAndUiScaleConfig::getFrom(applicationConfig);
    // Starting from the stored values carries over any field that this page does not set.
    FontsAndUiScaleConfig config = stored;
    config.m_textMessageFontFamily = m_textMessageFont->fontFamily();
    config.m_textMessageFontZoomPercent = m_textMessageFont->zoomPercent();
    config.m_monospacedFontFamily = m_monospacedFont->fontFamily();
    config.m_monospacedFontZoomPercent = m_monospacedFont->zoomPercent();
    config.m_uiScalePercent = m_uiScale->uiScalePercent();
    config.m_fontEngineType = m_fontEngine->fontEngineType();
    config.saveTo(applicationConfig);
    // A change of font or zoom alone asks for no restart. If the scale was stored as 125 and the
    // widget now gives 100, the flag is set. It is not cleared here when the values are equal, so
    // a request made earlier stands.
    if (config.m_uiScalePercent != stored.m_uiScalePercent || config.m_fontEngineType != stored.m_fontEngineType)
        applicationConfig->setAppRestartRequired(true);
}

} // namespace options_dialog_impl
