/*
 * Edits the Enter key behavior through one hosted widget. The value lives in the application's
 * configuration, not in a profile, so load() and save() work without checking for one. It is
 * stored as an integer and converted to and from EnterKeyBehavior at the page's edge.
 */
#include "impl/TextMessageEditorOptionsPage.h"

#include "impl/Msg.h"
#include "impl/PageLayouts.h"

#include "EnterKeyBehaviorWidget.h"
#include "application_config/ApplicationConfig.h"
#include "config_sections/TextMessageEditorConfig.h"
#include "glyphs/Glyphs.h"
#include "widgets/check/MGroupBox.h"

#include <QVBoxLayout>

namespace options_dialog_impl {

TextMessageEditorOptionsPage::TextMessageEditorOptionsPage(OptionsWidget *optionsWidget)
    : OptionsPage(optionsWidget)
{
    setTitle(Msg::message_editor());
    setIcon(Glyphs::editText());
    buildNowOrWhenShown();
}

void TextMessageEditorOptionsPage::buildControls()
{
    // Must exist before the two calls below, which place it and connect to it.
    m_enterKeyBehavior = new EnterKeyBehaviorWidget(this);
    layoutControls();
    connectControls();
}

void TextMessageEditorOptionsPage::layoutControls()
{
    QVBoxLayout *page = createPageLayout(this, 20);
    // Keeps the group at the top when the page is taller than its content.
    page->setAlignment(Qt::AlignTop);
    auto *group = new MGroupBox(Msg::the_enter_key_behavior(), this);
    createGroupLayout(group)->addWidget(m_enterKeyBehavior);
    page->addWidget(group);
}

void TextMessageEditorOptionsPage::connectControls()
{
    // The widget's own signal marks the page as changed, so no single control inside it has to be
    // watched.
    connect(m_enterKeyBehavior, &EnterKeyBehaviorWidget::changed, this, &OptionsPage::onOptionChanged);
}

void TextMessageEditorOptionsPage::load(bool fromDefaults)
{
    const TextMessageEditorConfig &config = fromDefaults
                                                ? TextMessageEditorConfig::getDefault()
                                                : TextMessageEditorConfig::getFrom(ApplicationConfig::global());
    m_enterKeyBehavior->setValue(EnterKeyBehavior::fromInt(config.m_enterKeyBehavior));
}

void TextMessageEditorOptionsPage::save()
{
    // Changes a copy of the current section, so its other members are written back as they were.
    TextMessageEditorConfig config = TextMessageEditorConfig::getFrom(ApplicationConfig::global());
    config.m_enterKeyBehavior = m_enterKeyBehavior->value().toInt();
    config.saveTo(ApplicationConfig::global());
}

} // namespace options_dialog_impl
