/*
 * Tests the spelling page of the options window and the list window in which its languages are
 * ticked. A page test adds small dictionaries, may edit the stored section, and only then opens
 * the page, which reads both. Choices travel from the list window to the chooser on the page, and
 * reach the profile when the page is saved; the tests compare controls and stored section at these
 * points. A second fixture takes the list window's content by itself and checks how its boxes
 * spread over columns.
 */
#include "../fixtures/LexiconFolder.h"

#include "OptionsWidget.h"
#include "SpellChecker.h"
#include "impl/LanguagesListWidget.h"
#include "impl/LanguagesWidget.h"
#include "impl/SpellCheckerConfig.h"
#include "impl/SpellCheckerOptionsPage.h"

#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "internationalization/Tr.h"
#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/WidgetClick.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/check/MGroupBox.h"
#include "widgets/label/MLabel.h"
#include "widgets/mspin_box/MSpinBox.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QApplication>
#include <QGridLayout>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace spell_checker_impl;
using spell_check_test::LexiconFolder;

namespace {

// The default section selects this name, so a dictionary added under it appears chosen without
// anything being stored.
const QString English = QStringLiteral("English (USA)");

// The spelling page in a shown options window of the profile "work", over a folder of
// small dictionaries named as the test asks.
class SpellCheckerOptionsPageTest : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        m_lex = std::make_unique<LexiconFolder>();
        m_profile = config()->getOrCreateProfile(QStringLiteral("work"));
    }

    // The window goes before the folder and the profile it was built on. If the test never opened
    // one, or has deleted it, the QPointer is null and the delete does nothing. The display
    // language is put back for the tests that follow.
    void TearDown() override
    {
        delete m_widget;
        m_lex.reset();
        Tr::setDisplayLanguage(Tr::English);
        ConfigFixture::TearDown();
    }

    void addDictionaries(const QStringList &names)
    {
        for (const QString &name : names)
            m_lex->addSsce(name, {QStringLiteral("word")});
    }

    // Edits a copy of the stored section and saves it back, then lets pending events run, so that
    // anything queued by the save is handled before the test goes on.
    void store(const std::function<void(SpellCheckerConfig &)> &edit)
    {
        SpellChecker::createOptionsPage(nullptr);
        SpellCheckerConfig section = SpellCheckerConfig::getFrom(m_profile);
        edit(section);
        ASSERT_TRUE(section.saveTo(m_profile));
        testkit::processEventsFor(0);
    }

    // Dictionaries and stored section have to be in place before this. It waits until the label
    // has text, so that tests can read it right away. After m_widget was deleted it can be called
    // again and then sets m_page anew.
    void open()
    {
        m_widget = new OptionsWidget(m_profile);
        m_page = qobject_cast<SpellCheckerOptionsPage *>(SpellChecker::createOptionsPage(m_widget));
        ASSERT_NE(m_page, nullptr);
        m_widget->addOptionsPage(m_page);
        m_widget->resize(900, 700);
        m_widget->show();
        ASSERT_TRUE(testkit::waitUntil([this] { return !label()->text().isEmpty(); }));
    }

    MLabel *label() const { return m_page->languagesWidget()->label(); }

    // Has to equal the key under which the chooser's window is found: class name, profile name and
    // the chooser's address. The profile name is the one given in SetUp, and the address changes
    // with each page.
    ToolWidgetKey listKey() const
    {
        return ToolWidgetKey(QStringLiteral("LanguagesListWidget"), QStringLiteral("work"),
                             qint64(quintptr(m_page->languagesWidget())));
    }

    // Clicks the label and waits for the tool window, then returns its content, or nullptr with a
    // recorded failure if none appears. When the window is already open, the lookup finds that
    // one.
    LanguagesListWidget *openList()
    {
        testkit::leftClick(label());
        ToolWidget *tool = nullptr;
        EXPECT_TRUE(testkit::waitUntil([&] { return (tool = ToolWidget::find(listKey())) != nullptr; }));
        return tool ? qobject_cast<LanguagesListWidget *>(tool->dialogWidget()) : nullptr;
    }

    // Enabled states of the four groups: languages, general, suggest, language-dependent.
    std::array<bool, 4> groupsEnabled() const
    {
        // isEnabled() is also false when a parent widget is disabled, so these are the states the
        // user meets.
        return {m_page->languagesGroup()->isEnabled(), m_page->generalGroup()->isEnabled(),
                m_page->suggestGroup()->isEnabled(), m_page->languageDependentGroup()->isEnabled()};
    }

    std::unique_ptr<LexiconFolder> m_lex;
    Profile *m_profile = nullptr;
    // Becomes null by itself when the window is deleted. m_page is a plain pointer and must not be
    // used after that until open() has set it again.
    QPointer<OptionsWidget> m_widget;
    SpellCheckerOptionsPage *m_page = nullptr;
};

TEST_F(SpellCheckerOptionsPageTest, ShowsTheStoredSectionUnderItsTitle)
{
    addDictionaries({English});
    open();
    EXPECT_EQ(m_page->title(), QStringLiteral("Spelling"));
    EXPECT_EQ(m_page->name(), QStringLiteral("spell_checker_impl::SpellCheckerOptionsPage"));
    EXPECT_FALSE(m_page->icon().isNull());
    EXPECT_EQ(m_page->autoSavePolicy(), OptionsPage::AutoSaveNever);
    EXPECT_EQ(m_page->languagesGroup()->title(), QStringLiteral("Languages"));
    EXPECT_EQ(m_page->generalGroup()->title(), QStringLiteral("General Options"));
    EXPECT_EQ(m_page->suggestGroup()->title(), QStringLiteral("Suggest Options"));
    EXPECT_EQ(m_page->languageDependentGroup()->title(), QStringLiteral("Language Dependent Options"));
    EXPECT_EQ(m_page->disableCheckBox()->text(), QStringLiteral("Disable instant spelling check"));
    EXPECT_EQ(label()->text(), English);
    EXPECT_EQ(m_page->maxSuggestCountSpinBox()->range(), std::make_pair(1, 20));
    EXPECT_EQ(m_page->maxSuggestCountSpinBox()->value(), 6);
    const SpellCheckerConfig defaults;
    // field is a pointer to a member of the section, so one loop compares each box with the flag
    // it stands for. This test stores nothing, so the flags have their default values.
    for (const auto &control : m_page->flagControls())
        EXPECT_EQ(control.checkBox->isChecked(), defaults.*control.field) << control.checkBox->text().toStdString();
    // Filling the controls while loading must not count as an edit.
    EXPECT_FALSE(m_page->hasUnsavedChanges());
    EXPECT_EQ(groupsEnabled(), (std::array<bool, 4>{true, true, true, true}));
}

TEST_F(SpellCheckerOptionsPageTest, GroupsFollowTheDisableBoxAndTheLanguages)
{
    addDictionaries({English});
    open();
    struct Case
    {
        bool disabled;
        bool language;
        std::array<bool, 4> enabled;
    };
    // The disable box outranks the languages: when it is ticked, the four groups are off whatever
    // is chosen. When it is not, a missing language leaves just the languages group usable, so
    // that one can still be picked.
    const Case cases[] = {
        {true, true, {false, false, false, false}},
        {true, false, {false, false, false, false}},
        {false, false, {true, false, false, false}},
        {false, true, {true, true, true, true}},
    };
    for (const Case &c : cases) {
        m_page->languagesWidget()->setSelectedLanguages(c.language ? QStringList{English} : QStringList());
        m_page->disableCheckBox()->setChecked(c.disabled);
        m_page->adjustControls();
        EXPECT_EQ(groupsEnabled(), c.enabled) << c.disabled << c.language;
        // If the box were disabled along with the groups, the user could not untick it again.
        EXPECT_TRUE(m_page->disableCheckBox()->isEnabled());
    }
}

TEST_F(SpellCheckerOptionsPageTest, ChoosingALanguageInTheListWindowEnablesTheOptionsAtOnce)
{
    addDictionaries({QStringLiteral("Deutsch"), English});
    // Needed because the default section would already select English.
    store([](SpellCheckerConfig &c) { c.m_dictionaries.clear(); });
    open();
    EXPECT_EQ(label()->text(), QStringLiteral("Choose Languages"));
    EXPECT_EQ(groupsEnabled(), (std::array<bool, 4>{true, false, false, false}));

    LanguagesListWidget *list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Choose Languages"));
    ASSERT_EQ(list->checkBoxes().size(), 2);
    // The boxes follow the name order of the dictionaries: Deutsch at 0, English at 1.
    EXPECT_EQ(list->checkBoxes().at(0)->text(), QStringLiteral("Deutsch"));
    EXPECT_FALSE(list->checkBoxes().at(0)->isChecked());
    // Ticking a box updates the chooser's label, the groups and the unsaved mark directly, while
    // the list window is still open. The profile keeps its empty list until save().
    list->checkBoxes().at(1)->setChecked(true);
    EXPECT_EQ(groupsEnabled(), (std::array<bool, 4>{true, true, true, true}));
    EXPECT_TRUE(m_page->hasUnsavedChanges());
    EXPECT_EQ(label()->text(), English);
    EXPECT_TRUE(SpellCheckerConfig::getFrom(m_profile).m_dictionaries.isEmpty()) << "nothing stored before Apply";

    // A second click brings the same window to the front.
    auto toolWidgets = [] {
        const QWidgetList widgets = QApplication::allWidgets();
        return std::count_if(widgets.cbegin(), widgets.cend(),
                             [](QWidget *w) { return qobject_cast<ToolWidget *>(w) != nullptr; });
    };
    // Counted while the first window is open, so that an additional one would raise the number.
    const auto before = toolWidgets();
    EXPECT_EQ(openList(), list);
    EXPECT_EQ(toolWidgets(), before);

    m_page->save();
    EXPECT_EQ(SpellCheckerConfig::getFrom(m_profile).m_dictionaries, QStringList{English});
}

TEST_F(SpellCheckerOptionsPageTest, NamesAreShownAndSavedInNameOrderAndUnknownOnesDropped)
{
    addDictionaries({QStringLiteral("Deutsch"), English, QStringLiteral("Fran\u00E7ais")});
    store([](SpellCheckerConfig &c) {
        // Klingon has no dictionary, and english (usa) differs from the installed name in letter
        // case, which is enough to drop it. The other two are stored in reverse order to show the
        // sorting.
        c.m_dictionaries = {QStringLiteral("Fran\u00E7ais"), QStringLiteral("Klingon"), QStringLiteral("Deutsch"),
                            QStringLiteral("english (usa)")};
    });
    open();
    EXPECT_EQ(label()->text(), QStringLiteral("Deutsch, Fran\u00E7ais"));
    EXPECT_EQ(m_page->languagesWidget()->currentDisplayText(), QStringLiteral("Deutsch, Fran\u00E7ais"));
    // No control is touched in this test, so it marks the page as changed by hand before saving.
    m_page->setHasUnsavedChanges(true);
    m_page->save();
    EXPECT_EQ(SpellCheckerConfig::getFrom(m_profile).m_dictionaries,
              (QStringList{QStringLiteral("Deutsch"), QStringLiteral("Fran\u00E7ais")}));
}

TEST_F(SpellCheckerOptionsPageTest, SavingStoresEveryControl)
{
    addDictionaries({QStringLiteral("Deutsch"), English});
    open();
    // Each flag gets the opposite of its loaded value, and the count and the languages differ from
    // the defaults too. A control that save() missed would leave its default behind and fail
    // below.
    for (const auto &control : m_page->flagControls())
        control.checkBox->setChecked(!control.checkBox->isChecked());
    m_page->maxSuggestCountSpinBox()->setValue(15);
    m_page->languagesWidget()->setSelectedLanguages({QStringLiteral("Deutsch"), English});
    EXPECT_TRUE(m_page->hasUnsavedChanges());
    m_page->save();
    testkit::processEventsFor(0);

    const SpellCheckerConfig &saved = SpellCheckerConfig::getFrom(m_profile);
    const SpellCheckerConfig defaults;
    for (const auto &control : m_page->flagControls())
        EXPECT_EQ(saved.*control.field, !(defaults.*control.field)) << control.checkBox->text().toStdString();
    EXPECT_EQ(saved.m_maxSuggestCount, 15);
    EXPECT_EQ(saved.m_dictionaries, (QStringList{QStringLiteral("Deutsch"), English}));
}

TEST_F(SpellCheckerOptionsPageTest, AnOutOfRangeCountIsShownAndSavedBounded)
{
    addDictionaries({English});
    // Stored directly, past the spin box whose range ends at 20. Loading bounds the value to 20
    // and logs it, and saving then writes 20 in place of 50.
    store([](SpellCheckerConfig &c) { c.m_maxSuggestCount = 50; });
    // Created before open(), as the message is logged while the page loads its values.
    testkit::LogCapture log;
    open();
    EXPECT_EQ(m_page->maxSuggestCountSpinBox()->value(), 20);
    EXPECT_TRUE(log.anyContains(QStringLiteral("Setting MSpinbox out of range value")));
    m_page->save();
    EXPECT_EQ(SpellCheckerConfig::getFrom(m_profile).m_maxSuggestCount, 20);
}

TEST_F(SpellCheckerOptionsPageTest, RestoreDefaultsChangesTheControlsOnly)
{
    for (const bool withEnglish : {true, false}) {
        SCOPED_TRACE(withEnglish);
        // In the first pass there is no window yet and this does nothing. In the second it removes
        // the old page before its dictionaries are exchanged.
        delete m_widget;
        m_lex = std::make_unique<LexiconFolder>();
        addDictionaries(withEnglish ? QStringList{QStringLiteral("Deutsch"), English} : QStringList{"Deutsch"});
        store([](SpellCheckerConfig &c) {
            c.m_bDisableSpellChecker = true;
            c.m_bIgnoreMixedCase = true;
            c.m_maxSuggestCount = 12;
            c.m_dictionaries = {QStringLiteral("Deutsch")};
        });
        // A copy, not a reference, so that it keeps the state from before the defaults were
        // loaded.
        const SpellCheckerConfig stored = SpellCheckerConfig::getFrom(m_profile);
        open();
        EXPECT_TRUE(m_page->disableCheckBox()->isChecked());

        // Passing true fills the controls from the default section and not from the stored one:
        // box off, count 6, English selected. Where English is not installed the selection ends up
        // empty; the installed Deutsch does not take its place.
        m_page->load(true);
        EXPECT_FALSE(m_page->disableCheckBox()->isChecked());
        EXPECT_EQ(m_page->maxSuggestCountSpinBox()->value(), 6);
        EXPECT_EQ(m_page->languagesWidget()->selectedLanguages(),
                  withEnglish ? QStringList{English} : QStringList());
        EXPECT_TRUE(m_page->hasUnsavedChanges());
        EXPECT_EQ(SpellCheckerConfig::getFrom(m_profile), stored) << "unchanged until OK or Apply";
    }
}

TEST_F(SpellCheckerOptionsPageTest, TheChooserSignalsOnlyRealChanges)
{
    addDictionaries({QStringLiteral("Deutsch"), English});
    open();
    LanguagesWidget *chooser = m_page->languagesWidget();
    QSignalSpy changed(chooser, &LanguagesWidget::changed);
    // English is already selected and Klingon is dropped as unknown, so the effective selection
    // stays the same and no signal is due.
    chooser->setSelectedLanguages({English, QStringLiteral("Klingon")});
    EXPECT_EQ(changed.count(), 0);
    m_page->load(false);
    EXPECT_EQ(changed.count(), 0) << "loading an equal selection";
    chooser->setSelectedLanguages({QStringLiteral("Deutsch")});
    EXPECT_EQ(changed.count(), 1);
    chooser->setSelectedLanguages({English});
    EXPECT_EQ(changed.count(), 2) << "same count, other name";
    EXPECT_EQ(chooser->languages().keys(), (QStringList{QStringLiteral("Deutsch"), English}))
        << "the map never gains names";
}

TEST_F(SpellCheckerOptionsPageTest, TheListWindowKeepsItsOwnCopyOfTheChoice)
{
    addDictionaries({QStringLiteral("Deutsch"), English});
    open();
    LanguagesListWidget *list = openList();
    ASSERT_NE(list, nullptr);
    m_page->languagesWidget()->setSelectedLanguages({QStringLiteral("Deutsch")});
    EXPECT_FALSE(list->checkBoxes().at(0)->isChecked()) << "the open window does not follow";
    EXPECT_TRUE(list->checkBoxes().at(1)->isChecked());
    // The window still has Deutsch off and English on from the time it was opened. Ticking Deutsch
    // passes on its whole state, so the chooser ends up with both names, although English had been
    // removed from it in between.
    list->checkBoxes().at(0)->setChecked(true);
    EXPECT_EQ(m_page->languagesWidget()->selectedLanguages(), (QStringList{QStringLiteral("Deutsch"), English}));
}

TEST_F(SpellCheckerOptionsPageTest, WithoutDictionariesNothingCanBeChosen)
{
    // Removes the folder before the page looks for dictionaries. The default English then has
    // nothing to match, so the label shows its prompt and the list window opens without boxes.
    m_lex.reset();
    testkit::LogCapture log;
    open();
    EXPECT_EQ(label()->text(), QStringLiteral("Choose Languages"));
    EXPECT_EQ(groupsEnabled(), (std::array<bool, 4>{true, false, false, false}));
    LanguagesListWidget *list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->checkBoxes().isEmpty());
    EXPECT_TRUE(log.anyContains(QStringLiteral("Dictionary directory not exsists: dir path: ")));
}

TEST_F(SpellCheckerOptionsPageTest, TextsFollowTheDisplayLanguage)
{
    addDictionaries({English});
    // Set before the page is built, and the second language gets a new page as well. Switching the
    // language under an open page is not covered here.
    Tr::setDisplayLanguage(Tr::German);
    open();
    EXPECT_EQ(m_page->title(), QStringLiteral("Rechtschreibung"));
    delete m_widget;
    Tr::setDisplayLanguage(Tr::Romanian);
    open();
    EXPECT_EQ(m_page->title(), QStringLiteral("Spelling")) << "Romanian falls back to English";
}

// The list window's content on its own.
class LanguagesListWidgetTest : public testkit::ConfigFixture
{
protected:
    // The map keeps its keys sorted, so the boxes come out as a to g, and c, the only ticked one,
    // is at index 2. Seven names divide evenly by neither 2 nor 3, so the last column stays short
    // in both layouts.
    static QMap<QString, bool> sevenLanguages()
    {
        QMap<QString, bool> languages;
        for (const char *name : {"a", "b", "c", "d", "e", "f", "g"})
            languages.insert(QString::fromLatin1(name), name[0] == 'c');
        return languages;
    }

    // Reads each box's row and column back from the grid in the order of checkBoxes(), so entry i
    // of the result belongs to box i.
    static QList<std::pair<int, int>> cells(LanguagesListWidget &list)
    {
        auto *grid = qobject_cast<QGridLayout *>(list.layout());
        QList<std::pair<int, int>> result;
        for (MCheckBox *box : list.checkBoxes()) {
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(box), &row, &column, &rowSpan, &columnSpan);
            result.append({row, column});
        }
        return result;
    }
};

TEST_F(LanguagesListWidgetTest, FillsColumnByColumn)
{
    LanguagesListWidget list(sevenLanguages(), nullptr);
    EXPECT_EQ(list.checkBoxes().at(2)->text(), QStringLiteral("c"));
    EXPECT_TRUE(list.checkBoxes().at(2)->isChecked());
    using C = QList<std::pair<int, int>>;
    struct Case
    {
        int columns;
        C cells;
    };
    // The number of rows is the count divided by the columns, rounded up: 7 boxes give 3 rows for
    // three columns and 4 for two. Box i then stands at row i % rows and column i / rows, so the
    // last box, 6, is at (0, 2) with three columns and at (2, 1) with two.
    const Case cases[] = {
        {3, C{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}}},
        {2, C{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {1, C{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}},
    };
    for (const Case &c : cases) {
        list.relayout(c.columns);
        EXPECT_EQ(cells(list), c.cells) << c.columns;
    }
    // One tick gives one signal, and it changes the value of an existing name in languages()
    // without adding another.
    QSignalSpy changed(&list, &LanguagesListWidget::changed);
    list.checkBoxes().at(0)->setChecked(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(list.languages().value(QStringLiteral("a")));
    EXPECT_EQ(list.languages().size(), 7);
}

TEST_F(LanguagesListWidgetTest, ColumnsFollowTheWidth)
{
    LanguagesListWidget list(sevenLanguages(), nullptr);
    list.show();
    const int wide = list.sizeHint().width();
    // The last box alone tells the number of columns: (0, 2) means three, (2, 1) two and (6, 0)
    // one.
    auto lastCell = [&] { return cells(list).last(); };
    struct Case
    {
        int width;
        std::pair<int, int> lastCell;
    };
    // The widths shrink from three columns to one and then return to the hint itself. This shows
    // that the hint is wide enough for three columns while 20 pixels less is not, and that columns
    // come back when the window grows.
    const Case cases[] = {
        {wide + 50, {0, 2}}, {wide - 20, {2, 1}}, {list.minimumWidth(), {6, 0}}, {wide, {0, 2}},
    };
    for (const Case &c : cases) {
        list.resize(c.width, 400);
        // Resizing a shown window may take effect later, so the cells are read once the new width
        // has arrived.
        ASSERT_TRUE(testkit::waitUntil([&] { return list.width() == c.width; })) << c.width;
        EXPECT_EQ(lastCell(), c.lastCell) << c.width;
    }
    EXPECT_EQ(list.sizeHint().width(), wide) << "the hint is the three-column layout's";
}

} // namespace
