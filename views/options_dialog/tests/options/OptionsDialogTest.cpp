// The dialog itself: its pages and their order, one window per profile, opening on a
// named page, and where the window is shown for each view mode.
#include "OptionsDialogFixture.h"

#include "config_sections/GeneralConfig.h"
#include "config_sections/LoginConfig.h"
#include "impl/DiagnosticsOptionsPage.h"
#include "impl/GeneralOptionsPage.h"
#include "impl/LoginOptionsPage.h"
#include "impl/TextMessageEditorOptionsPage.h"
#include "config_sections/DiagnosticsConfig.h"
#include "config_sections/TextMessageEditorConfig.h"
#include "impl/OptionsPageView.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/tool_widget/ToolWindow.h"

#include <QApplication>
#include <QScrollArea>

namespace {

using namespace options_dialog_test;

// Opens the real options dialog in two ways and checks what is shown and what reaches the settings
// file. Either open() builds the widget directly and hands it to m_owned, or popup() creates a
// window that is later looked up by its key. A test that needs settings writes them before the
// dialog opens, then drives pages through the widget's impl and rereads the config. Pages are
// built lazily, so a page's controls may be touched only after it was shown or built.
class OptionsDialogTest : public OptionsDialogFixture
{
protected:
    void SetUp() override
    {
        // The base goes first: it creates the config and the profiles, and m_work and m_home are
        // null until it has run.
        OptionsDialogFixture::SetUp();
        m_host = new QWidget;
        // The base TearDown deletes what is in m_owned. The list holds QPointers, so a widget that
        // has already died is simply null there.
        m_owned.append(m_host);
        m_host->resize(1200, 900);
        m_host->show();
    }

    void TearDown() override
    {
        // Windows made by popup() are not in m_owned, so they are deleted by key. Deleting null is
        // harmless for a profile that has no window. This precedes the base TearDown because
        // keyOf() reads the profiles and the base deletes m_host, which can contain an overlay.
        for (const ToolWidgetKey &key : {keyOf(m_work), keyOf(m_home)})
            delete ToolWidget::find(key);
        OptionsDialogFixture::TearDown();
    }

    // The literal is compared as text and must equal the one popup() registers its window under.
    // With any other spelling, find() returns null for a window that is open.
    static ToolWidgetKey keyOf(Profile *profile)
    {
        return ToolWidgetKey(QStringLiteral("static void OmbrixOptionsWidget"), profile->profileName());
    }

    // Null means either that no window exists under the profile's key or that its content is not
    // an options dialog.
    static OmbrixOptionsWidget *dialogOf(Profile *profile)
    {
        ToolWidget *tool = ToolWidget::find(keyOf(profile));
        return tool ? qobject_cast<OmbrixOptionsWidget *>(tool->dialogWidget()) : nullptr;
    }

    // Gives an empty string when no page is current, so a comparison fails instead of
    // dereferencing null.
    static QString currentPageName(OmbrixOptionsWidget *widget)
    {
        OptionsPage *page = widget->impl()->pageView()->currentOptionsPage();
        return page ? page->name() : QString();
    }

    // Reads the whole section, changes one field and writes it back, so the other general settings
    // keep their values.
    void setViewMode(ViewMode mode)
    {
        GeneralConfig general = GeneralConfig::getFrom(config());
        general.m_viewMode = mode;
        general.saveTo(config());
    }

    QWidget *m_host = nullptr;
};

TEST_F(OptionsDialogTest, SeventeenPagesInOrderUnderTheTwoTitles)
{
    OmbrixOptionsWidget *widget = open(m_work);
    // Nineteen rows: eleven pages under the first title, six under the second, and the two titles
    // themselves, which pageList() puts in brackets.
    EXPECT_EQ(pageList(widget),
              (QStringList{"[Profile-specific settings]", "Login", "Proxy Settings", "Navigation Pane",
                           "My Presence Status", "Notifications", "Spelling", "Audio Devices", "Camera",
                           "Audio Streamer", "Video Streamer", "Folders", "[Common settings to all profiles]", "General",
                           "Palette", "Fonts & UI Scale", "Message Editor", "Screen Sharing", "Diagnostics"}));
    // Names identify pages to popup() and setCurrentOptionsPage(), while titles are only shown.
    // This list comes from the view, not from the tab bar checked above.
    QStringList names;
    for (OptionsPage *page : widget->impl()->pageView()->optionsPages())
        names.append(page->name());
    EXPECT_EQ(names.mid(0, 2), (QStringList{"options_dialog_impl::LoginOptionsPage",
                                            "options_dialog_impl::NetworkProxyOptionsPage"}));
    EXPECT_EQ(names.last(), QStringLiteral("options_dialog_impl::DiagnosticsOptionsPage"));
    EXPECT_EQ(names.size(), 17);
    for (OptionsPage *page : widget->impl()->pageView()->optionsPages()) {
        EXPECT_FALSE(page->icon().isNull()) << page->name().toStdString();
        EXPECT_FALSE(page->hasUnsavedChanges()) << page->name().toStdString();
    }
}

TEST_F(OptionsDialogTest, OneWindowPerProfileAndANamedPageWithoutRebuilding)
{
    OmbrixOptionsWidget::popup(m_host, m_work, QStringLiteral("options_dialog_impl::NetworkProxyOptionsPage"));
    OmbrixOptionsWidget *work = dialogOf(m_work);
    ASSERT_NE(work, nullptr);
    waitForTurn();
    EXPECT_EQ(currentPageName(work), QStringLiteral("options_dialog_impl::NetworkProxyOptionsPage"));
    // The title starts with the page's title and the profile's name, not with the page's
    // class-like name.
    EXPECT_TRUE(work->windowTitle().startsWith(QStringLiteral("Proxy Settings - work")));

    // An edit survives the second call: the open window is raised, not rebuilt.
    auto *login = page<options_dialog_impl::LoginOptionsPage>(work);
    ASSERT_NE(login, nullptr);
    // Marks the page as edited without changing a control. A rebuilt or reloaded page would lose
    // this mark.
    login->onOptionChanged();
    OmbrixOptionsWidget::popup(m_host, m_work, QStringLiteral("options_dialog_impl::DiagnosticsOptionsPage"));
    EXPECT_EQ(dialogOf(m_work), work);
    EXPECT_TRUE(login->hasUnsavedChanges());
    EXPECT_EQ(currentPageName(work), QStringLiteral("options_dialog_impl::DiagnosticsOptionsPage"));
    // An empty name leaves the current page as it was.
    OmbrixOptionsWidget::popup(m_host, m_work, QString());
    EXPECT_EQ(currentPageName(work), QStringLiteral("options_dialog_impl::DiagnosticsOptionsPage"));
    // For an unknown name only the identity of the window is checked, not which page it shows.
    OmbrixOptionsWidget::popup(m_host, m_work, QStringLiteral("no_such::Page"));
    EXPECT_EQ(dialogOf(m_work), work);

    // A second profile gets a window of its own, editing its own sections.
    OmbrixOptionsWidget::popup(m_host, m_home, QString());
    OmbrixOptionsWidget *home = dialogOf(m_home);
    ASSERT_NE(home, nullptr);
    EXPECT_NE(home, work);
    EXPECT_EQ(home->profile(), m_home);
    waitForTurn();
    // page() builds the login page if needed, so its check box exists on the next line.
    auto *homeLogin = page<options_dialog_impl::LoginOptionsPage>(home);
    // Auto login is on by default in both profiles. Turning it off in "home" alone shows which
    // profile's section Apply wrote.
    homeLogin->autoLoginBox()->setChecked(false);
    apply(home);
    EXPECT_FALSE(LoginConfig::getFrom(m_home).isAutoLoginEnabled());
    EXPECT_TRUE(LoginConfig::getFrom(m_work).isAutoLoginEnabled());
}

// Every key of the settings file with its value.
QMap<QString, QString> storedValues()
{
    QSettings settings;
    QMap<QString, QString> values;
    for (const QString &key : settings.allKeys())
        values.insert(key, settings.value(key).toString());
    return values;
}

TEST_F(OptionsDialogTest, APageIsBuiltOnceWhenFirstShownWithItsStoredSettings)
{
    GeneralConfig general = GeneralConfig::getFrom(config());
    // Stores the opposite of the default, so a box that was never loaded cannot pass by chance.
    // With the status bar off and the main menu on by default, this stores true and false. The two
    // values differ, so swapped boxes would fail too.
    const bool statusBar = !GeneralConfig().m_isStatusBarVisible;
    general.m_isStatusBarVisible = statusBar;
    general.m_isMainMenuVisible = !statusBar;
    general.saveTo(config());
    waitForTurn();

    OmbrixOptionsWidget *widget = open(m_work);
    // Taken while a single page is built, and compared at the end when all are.
    const QSize sizeHint = widget->sizeHint();
    auto *login = widget->findChild<options_dialog_impl::LoginOptionsPage *>();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isBuilt()) << "the page shown first is built at once";
    EXPECT_NE(login->hostField(), nullptr);
    int builtPages = 0;
    for (OptionsPage *page : widget->impl()->pageView()->optionsPages())
        builtPages += page->isBuilt() ? 1 : 0;
    EXPECT_EQ(builtPages, 1);

    auto *page = widget->findChild<options_dialog_impl::GeneralOptionsPage *>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isBuilt());
    // Control accessors return null until the page is built.
    EXPECT_EQ(page->statusBarBox(), nullptr);
    EXPECT_TRUE(page->findChildren<MCheckBox *>().isEmpty()) << "no controls before it is shown";
    EXPECT_EQ(page->title(), QStringLiteral("General")) << "the page list has its title and icon";
    EXPECT_FALSE(page->icon().isNull());

    widget->setCurrentOptionsPage(page->name());
    waitForTurn();
    ASSERT_TRUE(page->isBuilt());
    MCheckBox *statusBarBox = page->statusBarBox();
    ASSERT_NE(statusBarBox, nullptr);
    EXPECT_EQ(statusBarBox->isChecked(), statusBar);
    EXPECT_EQ(page->mainMenuBox()->isChecked(), !statusBar);
    EXPECT_TRUE(statusBarBox->isVisible()) << "controls built late show with their page";
    EXPECT_FALSE(page->hasUnsavedChanges()) << "loading is no edit";
    EXPECT_FALSE(widget->impl()->isWindowModified());
    // Counts all descendants, so a second set of controls would show up in the later comparison.
    const qsizetype controls = page->findChildren<QWidget *>().size();
    // QScrollArea makes its widget a child of its viewport, so the area is two parents up. The
    // result is null when either step finds something else.
    const auto scrollAreaOf = [](OptionsPage *shown) {
        QWidget *viewport = shown->parentWidget();
        return viewport ? qobject_cast<QScrollArea *>(viewport->parentWidget()) : nullptr;
    };
    EXPECT_NE(scrollAreaOf(page), nullptr) << "a built page scrolls";

    // Building a page before the shown one keeps the shown one in place.
    OptionsPage *earlier = widget->impl()->pageView()->optionsPages().at(2);
    // Index 2 is before General, which is at index 11. Building it must not shift the current
    // page, the order or the number of pages.
    ASSERT_FALSE(earlier->isBuilt());
    widget->impl()->ensureOptionsPageBuilt(earlier);
    EXPECT_TRUE(earlier->isBuilt());
    EXPECT_NE(scrollAreaOf(earlier), nullptr);
    EXPECT_EQ(widget->impl()->pageView()->currentOptionsPage(), page);
    EXPECT_EQ(widget->impl()->pageView()->optionsPages().at(2), earlier);
    EXPECT_EQ(widget->impl()->pageView()->optionsPages().size(), 17);

    // Shown again, after another page and a revert: the same controls, not a second set.
    widget->setCurrentOptionsPage(login->name());
    revert(widget);
    widget->setCurrentOptionsPage(page->name());
    waitForTurn();
    EXPECT_EQ(page->statusBarBox(), statusBarBox);
    EXPECT_EQ(page->findChildren<QWidget *>().size(), controls);
    EXPECT_EQ(statusBarBox->isChecked(), statusBar);

    // The window keeps its size whichever pages were built.
    for (OptionsPage *other : widget->impl()->pageView()->optionsPages())
        widget->setCurrentOptionsPage(other->name());
    waitForTurn();
    for (OptionsPage *other : widget->impl()->pageView()->optionsPages()) {
        EXPECT_TRUE(other->isBuilt()) << other->name().toStdString();
        EXPECT_NE(scrollAreaOf(other), nullptr) << other->name().toStdString();
    }
    EXPECT_EQ(widget->sizeHint(), sizeHint);
}

TEST_F(OptionsDialogTest, SavingLeavesThePagesNeverShownAsStored)
{
    // Both stored values differ from their defaults, voice echo off and key behavior 0. If Apply
    // wrote pages that have no controls yet, these values would be lost.
    DiagnosticsConfig diagnostics = DiagnosticsConfig::getFrom(config());
    diagnostics.setVoiceEchoEnabled(true);
    diagnostics.saveTo(config());
    TextMessageEditorConfig editor = TextMessageEditorConfig::getFrom(config());
    editor.m_enterKeyBehavior = 4;
    editor.saveTo(config());
    waitForTurn();

    OmbrixOptionsWidget *widget = open(m_work);
    // Taken after opening, so whatever opening itself writes does not count as a change.
    const QMap<QString, QString> before = storedValues();

    // One page shown late and edited, the first page edited too; the others never shown.
    auto *general = widget->findChild<options_dialog_impl::GeneralOptionsPage *>();
    widget->setCurrentOptionsPage(general->name());
    waitForTurn();
    const bool statusBar = general->statusBarBox()->isChecked();
    general->statusBarBox()->setChecked(!statusBar);
    // The login page is shown first and therefore already built, so its box can be used without
    // switching back.
    auto *login = widget->findChild<options_dialog_impl::LoginOptionsPage *>();
    const bool autoLogin = login->autoLoginBox()->isChecked();
    login->autoLoginBox()->setChecked(!autoLogin);
    EXPECT_TRUE(general->hasUnsavedChanges());
    EXPECT_TRUE(login->hasUnsavedChanges());
    apply(widget);
    waitForTurn();

    EXPECT_EQ(GeneralConfig::getFrom(config()).m_isStatusBarVisible, !statusBar);
    EXPECT_EQ(LoginConfig::getFrom(m_work).isAutoLoginEnabled(), !autoLogin);
    const QMap<QString, QString> after = storedValues();
    // Keys that the store adds with their defaults do not count; a stored value changes
    // only on the pages edited.
    QStringList changed;
    // Walks only the keys that existed before, which ignores added ones. A removed key reads as
    // "<absent>" and counts as changed.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (after.value(it.key(), QStringLiteral("<absent>")) != it.value())
            changed.append(it.key());
    }
    for (const QString &key : std::as_const(changed)) {
        EXPECT_TRUE(key.startsWith(QStringLiteral("common_configs/general/")) || key.contains(QStringLiteral("login")))
            << key.toStdString() << " changed";
    }
    // Guards against an empty comparison: the edited key must have been in the file before and
    // must now differ.
    EXPECT_TRUE(changed.contains(QStringLiteral("common_configs/general/m_isStatusBarVisible")));
    EXPECT_EQ(TextMessageEditorConfig::getFrom(config()).m_enterKeyBehavior, 4);
    EXPECT_TRUE(DiagnosticsConfig::getFrom(config()).isVoiceEchoEnabled());
    // findChild() only looks the page up, whereas the fixture's page() would build it and spoil
    // the check.
    auto *diagnosticsPage = widget->findChild<options_dialog_impl::DiagnosticsOptionsPage *>();
    EXPECT_FALSE(diagnosticsPage->isBuilt()) << "saving builds no page";

    // A page built after the save shows what is stored.
    widget->setCurrentOptionsPage(diagnosticsPage->name());
    waitForTurn();
    ASSERT_TRUE(diagnosticsPage->isBuilt());
    EXPECT_TRUE(diagnosticsPage->voiceEchoBox()->isChecked());
}

TEST_F(OptionsDialogTest, SplitOpensAToolWindowSingleAndMobileAnOverlay)
{
    const struct
    {
        ViewMode mode;
        bool inToolWindow;
    } cases[] = {{ViewMode::Split, true}, {ViewMode::Single, false}, {ViewMode::Mobile, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode.name().toStdString());
        // The mode must be stored before popup(), which places a new window accordingly.
        setViewMode(c.mode);
        OmbrixOptionsWidget::popup(m_host, m_work, QString());
        ToolWidget *tool = ToolWidget::find(keyOf(m_work));
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(qobject_cast<ToolWindow *>(tool->window()) != nullptr, c.inToolWindow);
        // An overlay lives inside the host's top-level window, while a tool window is a top level
        // of its own.
        EXPECT_EQ(tool->window() == m_host->window(), !c.inToolWindow);
        EXPECT_EQ(tool->dialogWidget(), tool->content()) << "no scroll area around the dialog";
        // An open window would be raised again by the next popup(), so it is deleted for the next
        // mode to start afresh.
        delete tool;
        waitForTurn();
    }
}

} // namespace
