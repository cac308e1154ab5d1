/*
 * Drives the page inside an OptionsWidget for the profile "work" and checks what it shows, what it
 * saves and how its pickers interact. SetUp() waits for the first load, so the tests start from
 * the default palette. Results are read from the controls, from PaletteConfig and, for one key,
 * straight from QSettings.
 */
#include "OptionsWidget.h"
#include "PaletteOptionsPage.h"
#include "impl/DisplayModeSettingsGroupBox.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/color_picker/ColorPickerButton.h"

#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "config_sections/PaletteConfig.h"
#include "widgets/button/MButton.h"
#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"

#include <QPointer>
#include <QSettings>
#include <QSlider>

using palette_settings_impl::DisplayModeSettingsGroupBox;

namespace {

// These have to be predefined tints, or swatch() finds no picker for them. The tests also expect
// blue to be the default tint of both modes.
const QColor kBlue(QStringLiteral("#0A73FF"));
const QColor kPink(QStringLiteral("#F4419E"));
const QColor kGreen(QStringLiteral("#66BE46"));

// The palette page in a shown options window, loaded from the common palette section.
class PaletteOptionsPageTest : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        m_widget = new OptionsWidget(config()->getOrCreateProfile(QStringLiteral("work")));
        m_page = new PaletteOptionsPage(m_widget);
        m_widget->addOptionsPage(m_page);
        m_widget->resize(900, 600);
        m_widget->show();
        // A checked light or dark choice is the sign that load() has run, because buildControls()
        // checks neither. A palette in system mode would not satisfy this wait.
        ASSERT_TRUE(testkit::waitUntil([this] { return m_lightChecked() || m_page->darkChoice()->isChecked(); }));
    }

    // The window goes before the fixture beneath it. A test may already have deleted it: the
    // QPointer is then null, and deleting null does nothing.
    void TearDown() override
    {
        delete m_widget;
        ConfigFixture::TearDown();
    }

    bool m_lightChecked() const { return m_page->lightChoice()->isChecked(); }

    // Bypasses PaletteConfig to see the stored text itself. A missing key yields an empty string.
    static QString storedPalette(const QString &key)
    {
        QSettings settings;
        return settings.value(QStringLiteral("common_configs/palette/") + key).toString();
    }

    // Relies on pickers and predefined tints sharing their order. Returns null for a colour
    // outside the list, and the tests use the result unchecked.
    static ColorPickerButton *swatch(DisplayModeSettingsGroupBox *box, const QColor &color)
    {
        const int index = PaletteConfig::predefinedTints().indexOf(color);
        return index < 0 ? nullptr : box->tintPickers().at(index);
    }

    QPointer<OptionsWidget> m_widget;
    PaletteOptionsPage *m_page = nullptr;
};

TEST_F(PaletteOptionsPageTest, ShowsNoSystemChoiceOnLinuxAndStartsFromTheDefaults)
{
    EXPECT_EQ(m_page->title(), QStringLiteral("Palette"));
    EXPECT_FALSE(m_page->icon().isNull());
    // Asks relative to the page, so the answer does not depend on whether the window around it is
    // showing. The expectation holds where SystemThemeWatcher reports no support.
    EXPECT_FALSE(m_page->systemChoice()->isVisibleTo(m_page));
    EXPECT_TRUE(m_page->darkChoice()->isChecked());
    EXPECT_EQ(m_page->lightSettings()->title(), QStringLiteral("Light Mode Base Color"));
    EXPECT_EQ(m_page->lightSettings()->tintColor(), kBlue);
    EXPECT_EQ(m_page->lightSettings()->saturation(), -95);
    EXPECT_EQ(m_page->darkSettings()->saturation(), -85);
    EXPECT_EQ(m_page->darkSettings()->lightness(), 0);
    EXPECT_FALSE(m_page->hasUnsavedChanges());
}

TEST_F(PaletteOptionsPageTest, SavingWritesTheCommonPaletteSection)
{
    m_page->darkChoice()->setChecked(true);
    m_page->lightSettings()->saturationSlider()->setValue(-60);
    swatch(m_page->darkSettings(), kPink)->click();
    m_page->lightSettings()->lightnessSlider()->setValue(12);
    EXPECT_TRUE(m_page->hasUnsavedChanges());
    // The edit to -60 lives in the slider alone at this point, so the config still gives the
    // default of -95.
    EXPECT_EQ(PaletteConfig::getFrom(config()).m_saturationLight, -95) << "nothing is saved before Apply";

    m_page->save();
    const PaletteConfig &saved = PaletteConfig::getFrom(config());
    EXPECT_TRUE(saved.m_isDarkMode);
    EXPECT_FALSE(saved.m_useSystemMode);
    EXPECT_EQ(saved.m_saturationLight, -60);
    EXPECT_EQ(saved.m_lightnessLight, 12);
    EXPECT_EQ(saved.m_tintColorDark, kPink);
    EXPECT_EQ(storedPalette(QStringLiteral("m_saturationLight")), QStringLiteral("-60"));

    // With the page gone and the config reopened, the values below have to come from storage and
    // not from the controls.
    delete m_widget;
    const PaletteConfig &reread = PaletteConfig::getFrom(reopen());
    EXPECT_TRUE(reread.m_isDarkMode);
    EXPECT_EQ(reread.m_saturationLight, -60);
    EXPECT_EQ(reread.m_lightnessLight, 12);
    EXPECT_EQ(reread.m_tintColorDark, kPink);
}

// Stores values the controls cannot represent. The sliders bound -120 to -100 and 70 to 50, and
// the next save writes those bounded values back.
TEST_F(PaletteOptionsPageTest, OutOfRangeValuesAreBoundedAndAnUnknownTintSavesAsTheFirst)
{
    PaletteConfig stored = PaletteConfig::getFrom(config());
    stored.m_isDarkMode = false;
    stored.m_saturationLight = -120;
    stored.m_lightnessDark = 70;
    // Matches no picker, so setTintColor() changes nothing and blue stays checked from the load in
    // SetUp(). That is why saving yields kBlue.
    stored.m_tintColorLight = QColor(QStringLiteral("#123456"));
    ASSERT_TRUE(stored.saveTo(config()));
    // The test does not call load() itself. The page starts out dark, so the light choice becoming
    // checked shows that it has taken up the stored section.
    ASSERT_TRUE(testkit::waitUntil([this] { return m_lightChecked(); }));
    EXPECT_EQ(m_page->lightSettings()->saturation(), -100);
    EXPECT_EQ(m_page->darkSettings()->lightness(), 50);

    m_page->setHasUnsavedChanges(true);
    m_page->save();
    const PaletteConfig &saved = PaletteConfig::getFrom(config());
    EXPECT_FALSE(saved.m_isDarkMode);
    EXPECT_EQ(saved.m_saturationLight, -100);
    EXPECT_EQ(saved.m_lightnessDark, 50);
    EXPECT_EQ(saved.m_tintColorLight, kBlue);
}

TEST_F(PaletteOptionsPageTest, DefaultLinkResetsEverythingAndTheDefaultButtonKeepsTheMode)
{
    m_page->lightChoice()->setChecked(true);
    swatch(m_page->lightSettings(), kGreen)->click();
    m_page->darkSettings()->saturationSlider()->setValue(-10);

    // Resets the tint and slider values in both boxes but keeps the light mode chosen above.
    m_page->defaultButton()->click();
    EXPECT_TRUE(m_page->lightChoice()->isChecked());
    EXPECT_EQ(m_page->lightSettings()->tintColor(), kBlue);
    EXPECT_TRUE(swatch(m_page->lightSettings(), kBlue)->isChecked());
    EXPECT_EQ(m_page->darkSettings()->saturation(), -85);

    m_page->lightSettings()->saturationSlider()->setValue(-30);
    // Unlike the button, this resets the mode too: the choice moves from light to the default,
    // dark. Nothing has been saved, so the page still counts as changed.
    m_page->load(true);
    EXPECT_TRUE(m_page->darkChoice()->isChecked());
    EXPECT_EQ(m_page->lightSettings()->saturation(), -95);
    EXPECT_EQ(m_page->lightSettings()->lightness(), 0);
    EXPECT_TRUE(m_page->hasUnsavedChanges());
}

TEST_F(PaletteOptionsPageTest, SlidersRecolourTheirOwnSwatchesAndPickersExcludeEachOther)
{
    DisplayModeSettingsGroupBox *light = m_page->lightSettings();
    DisplayModeSettingsGroupBox *dark = m_page->darkSettings();
    const QColor before = swatch(light, kPink)->fillColor();
    const QColor darkBefore = swatch(dark, kPink)->fillColor();
    // Moves from the default -95 to 0, so the fill colour must differ. The signal stays within the
    // light box, which leaves the dark pickers as they were.
    light->saturationSlider()->setValue(0);
    EXPECT_NE(swatch(light, kPink)->fillColor(), before);
    EXPECT_EQ(swatch(dark, kPink)->fillColor(), darkBefore);
    EXPECT_TRUE(m_page->hasUnsavedChanges());

    // Both boxes start with blue checked. Choosing green in one unchecks blue there and leaves the
    // other alone, so exclusion works per box.
    swatch(light, kGreen)->click();
    EXPECT_FALSE(swatch(light, kBlue)->isChecked());
    EXPECT_TRUE(swatch(dark, kBlue)->isChecked());
    EXPECT_EQ(light->tintColor(), kGreen);
}

} // namespace
