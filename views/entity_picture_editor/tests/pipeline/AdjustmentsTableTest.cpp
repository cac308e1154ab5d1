/*
 * Checks the fixed data behind the editor: the ids of adjustments and filters, the description of
 * each adjustment, the shared icons and a button style. Descriptions, resources and style are also
 * compared by address, because repeated lookups have to give the same object. Tests that compare
 * texts set the display language first, since a description resolves its text only when asked.
 */
#include "impl/common/AdjustmentInfo.h"
#include "impl/common/FilterId.h"
#include "impl/common/Resources.h"
#include "impl/common/TabBarLikeButtonStyle.h"

#include "widgets/button/MButton.h"

#include <QDebug>
#include <QMetaType>

#include <gtest/gtest.h>

using namespace entity_picture_editor_impl;

namespace {

// Switches the display language for as long as the object lives. The language is global, so the
// earlier one is read before the switch and put back at the end, also when an assertion leaves the
// test early. Two of these must be nested or follow each other, or the wrong language is restored.
class DisplayLanguage
{
public:
    explicit DisplayLanguage(Tr::LanguageId id)
        : m_previous(Tr::displayLanguage())
    {
        Tr::setDisplayLanguage(id);
    }
    ~DisplayLanguage() { Tr::setDisplayLanguage(m_previous); }

private:
    Tr::LanguageId m_previous;
};

} // namespace

TEST(AdjustmentsTable, ValuesAreListedInAscendingOrder)
{
    QList<int> types;
    for (AdjustmentType type : AdjustmentType::allTypes())
        types.append(type.value());
    // The ids run from 0 without gaps, which makes 7 the first unknown adjustment, the one used in
    // the death test below.
    EXPECT_EQ(types, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    QList<int> filters;
    for (FilterId filter : FilterId::all())
        filters.append(filter.value());
    EXPECT_EQ(filters, (QList<int>{0, 1, 2, 3, 4}));
}

TEST(AdjustmentsTable, EveryAdjustmentIsDescribedOnce)
{
    struct Row
    {
        AdjustmentType type;
        const char *text;
        const char *suffix;
        // A pointer to member, so the table can name an icon without holding a Resources object;
        // the check applies it to the global instance with ->*.
        SvgIcon Resources::*icon;
        int defaultValue;
        int minimumValue;
        int maximumValue;
    };
    const Row rows[] = {
        {AdjustmentType::Brightness, "Brightness", "", &Resources::brightnessIcon, 0, -100, 100},
        {AdjustmentType::Contrast, "Contrast", "", &Resources::contrastIcon, 0, -100, 100},
        {AdjustmentType::Saturation, "Saturation", "", &Resources::saturationIcon, 0, -100, 100},
        {AdjustmentType::Lightness, "Lightness", "", &Resources::lightnessIcon, 0, -100, 100},
        {AdjustmentType::Hue, "Hue", "", &Resources::colorWheelIcon, 0, -180, 180},
        {AdjustmentType::Zoom, "Zoom", "%", &Resources::zoomIcon, 100, 100, 250},
        {AdjustmentType::Rotation, "Rotate", "°", &Resources::rotateIcon, 0, -180, 180},
    };
    const DisplayLanguage english(Tr::English);
    for (const Row &row : rows) {
        const AdjustmentInfo *info = AdjustmentInfo::getAdjustmentInfo(row.type);
        ASSERT_NE(info, nullptr);
        // The same address twice: the description is not built anew per call, so a pointer to it
        // can be kept.
        EXPECT_EQ(info, AdjustmentInfo::getAdjustmentInfo(row.type)) << row.text;
        EXPECT_EQ(info->type, row.type);
        EXPECT_EQ(info->text.text(), QString::fromUtf8(row.text));
        EXPECT_EQ(info->suffix, QString::fromUtf8(row.suffix)) << row.text;
        EXPECT_FALSE(info->icon.isNull()) << row.text;
        EXPECT_EQ(info->icon, Resources::globalInstance()->*row.icon) << row.text;
        EXPECT_EQ(info->defaultValue, row.defaultValue) << row.text;
        EXPECT_EQ(info->minimumValue, row.minimumValue) << row.text;
        EXPECT_EQ(info->maximumValue, row.maximumValue) << row.text;
    }
}

TEST(AdjustmentsTable, TextsFollowTheDisplayLanguageAndRomanianShowsEnglish)
{
    // Fetched once, before a language is set. The same object then gives the German and the
    // English text, so text() must not be cached across a language change.
    const AdjustmentInfo *rotation = AdjustmentInfo::getAdjustmentInfo(AdjustmentType::Rotation);
    {
        const DisplayLanguage german(Tr::German);
        EXPECT_EQ(rotation->text.text(), QStringLiteral("Drehen"));
    }
    {
        const DisplayLanguage romanian(Tr::Romanian);
        EXPECT_EQ(rotation->text.text(), QStringLiteral("Rotate"));
    }
}

TEST(AdjustmentsTableDeathTest, AnUnknownTypeEndsTheProgram)
{
    // The call runs in a child process, so its end does not stop the test run, and the message is
    // matched against that process's error output. googletest runs suites whose names end in
    // DeathTest ahead of the others.
    EXPECT_DEATH(AdjustmentInfo::getAdjustmentInfo(AdjustmentType(7)), "Bad AdjustmentType 7");
}

TEST(AdjustmentsTable, FilterIdsAreValues)
{
    EXPECT_EQ(FilterId(), FilterId(FilterId::NoFilter));
    EXPECT_EQ(FilterId(3), FilterId(FilterId::Sepia));
    // Equal ids must give equal hashes for the same seed, or a QHash or QSet keyed by them would
    // miss entries.
    EXPECT_EQ(qHash(FilterId(3), 17), qHash(FilterId(FilterId::Sepia), 17));
    EXPECT_TRUE(FilterId(FilterId::CoolTint) < FilterId(FilterId::WarmTint));
    EXPECT_EQ(QMetaType::fromType<FilterId>().name(), QByteArray("entity_picture_editor_impl::FilterId"));
    QString printed;
    QDebug(&printed) << FilterId(FilterId::Grayscale);
    // trimmed() removes the space that QDebug may put after an item.
    EXPECT_EQ(printed.trimmed(), QStringLiteral("4"));
    EXPECT_EQ(qHash(AdjustmentType(AdjustmentType::Zoom), 5), qHash(AdjustmentType(5), 5));
}

TEST(EditorResources, EveryIconIsLoadedOnce)
{
    const Resources *resources = Resources::globalInstance();
    EXPECT_EQ(resources, Resources::globalInstance());
    for (const SvgIcon *icon : {&resources->cameraUnavailableIcon, &resources->brightnessIcon, &resources->contrastIcon,
                                &resources->saturationIcon, &resources->lightnessIcon, &resources->colorWheelIcon,
                                &resources->zoomIcon, &resources->rotateIcon, &resources->adjustIcon,
                                &resources->filtersIcon})
        EXPECT_FALSE(icon->isNull());
}

TEST(EditorResources, ACheckedViewButtonDrawsItsIconInItsTextColour)
{
    MButton button(Resources::globalInstance()->adjustIcon, QStringLiteral("Adjust"));
    TabBarLikeButtonStyle *style = TabBarLikeButtonStyle::global();
    EXPECT_EQ(style, TabBarLikeButtonStyle::global());
    button.setStyle(style);
    button.setCheckable(true);
    // Unchecked, the button gets the icon colour of the base style; checked, it gets the text
    // colour. The style object is shared, so the state comes from the button passed to each query.
    EXPECT_EQ(style->iconColor(&button), MButtonStyleBase::global()->iconColor(&button));
    button.setChecked(true);
    EXPECT_EQ(style->iconColor(&button), style->textColor(&button));
    EXPECT_TRUE(style->isTextUnderIcon());
    EXPECT_EQ(style->iconSizeInDip(), QSize(20, 20));
}
