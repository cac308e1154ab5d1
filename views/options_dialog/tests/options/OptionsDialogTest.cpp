// The dialog itself: its pages and their order, one window per profile, opening on a
// named page, and where the window is shown for each view mode.
#include "OptionsDialogFixture.h"

#include "config_sections/GeneralConfig.h"
#include "config_sections/LoginConfig.h"
#include "impl/LoginOptionsPage.h"
#include "impl/OptionsPageView.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/tool_widget/ToolWindow.h"

#include <QApplication>

namespace {

using namespace options_dialog_test;

class OptionsDialogTest : public OptionsDialogFixture
{
protected:
    void SetUp() override
    {
        OptionsDialogFixture::SetUp();
        m_host = new QWidget;
        m_owned.append(m_host);
        m_host->resize(1200, 900);
        m_host->show();
    }

    void TearDown() override
    {
        for (const ToolWidgetKey &key : {keyOf(m_work), keyOf(m_home)})
            delete ToolWidget::find(key);
        OptionsDialogFixture::TearDown();
    }

    static ToolWidgetKey keyOf(Profile *profile)
    {
        return ToolWidgetKey(QStringLiteral("static void OmbrixOptionsWidget"), profile->profileName());
    }

    static OmbrixOptionsWidget *dialogOf(Profile *profile)
    {
        ToolWidget *tool = ToolWidget::find(keyOf(profile));
        return tool ? qobject_cast<OmbrixOptionsWidget *>(tool->dialogWidget()) : nullptr;
    }

    static QString currentPageName(OmbrixOptionsWidget *widget)
    {
        OptionsPage *page = widget->impl()->pageView()->currentOptionsPage();
        return page ? page->name() : QString();
    }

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
    EXPECT_EQ(pageList(widget),
              (QStringList{"[Profile-specific settings]", "Login", "Proxy Settings", "Navigation Pane",
                           "My Presence Status", "Notifications", "Spelling", "Audio Devices", "Camera",
                           "Audio Streamer", "Video Streamer", "Folders", "[Common settings to all profiles]", "General",
                           "Palette", "Fonts & UI Scale", "Message Editor", "Screen Sharing", "Diagnostics"}));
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
    EXPECT_TRUE(work->windowTitle().startsWith(QStringLiteral("Proxy Settings - work")));

    // An edit survives the second call: the open window is raised, not rebuilt.
    auto *login = page<options_dialog_impl::LoginOptionsPage>(work);
    ASSERT_NE(login, nullptr);
    login->onOptionChanged();
    OmbrixOptionsWidget::popup(m_host, m_work, QStringLiteral("options_dialog_impl::DiagnosticsOptionsPage"));
    EXPECT_EQ(dialogOf(m_work), work);
    EXPECT_TRUE(login->hasUnsavedChanges());
    EXPECT_EQ(currentPageName(work), QStringLiteral("options_dialog_impl::DiagnosticsOptionsPage"));
    OmbrixOptionsWidget::popup(m_host, m_work, QString());
    EXPECT_EQ(currentPageName(work), QStringLiteral("options_dialog_impl::DiagnosticsOptionsPage"));
    OmbrixOptionsWidget::popup(m_host, m_work, QStringLiteral("no_such::Page"));
    EXPECT_EQ(dialogOf(m_work), work);

    // A second profile gets a window of its own, editing its own sections.
    OmbrixOptionsWidget::popup(m_host, m_home, QString());
    OmbrixOptionsWidget *home = dialogOf(m_home);
    ASSERT_NE(home, nullptr);
    EXPECT_NE(home, work);
    EXPECT_EQ(home->profile(), m_home);
    waitForTurn();
    auto *homeLogin = page<options_dialog_impl::LoginOptionsPage>(home);
    homeLogin->autoLoginBox()->setChecked(false);
    apply(home);
    EXPECT_FALSE(LoginConfig::getFrom(m_home).isAutoLoginEnabled());
    EXPECT_TRUE(LoginConfig::getFrom(m_work).isAutoLoginEnabled());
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
        setViewMode(c.mode);
        OmbrixOptionsWidget::popup(m_host, m_work, QString());
        ToolWidget *tool = ToolWidget::find(keyOf(m_work));
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(qobject_cast<ToolWindow *>(tool->window()) != nullptr, c.inToolWindow);
        EXPECT_EQ(tool->window() == m_host->window(), !c.inToolWindow);
        EXPECT_EQ(tool->dialogWidget(), tool->content()) << "no scroll area around the dialog";
        delete tool;
        waitForTurn();
    }
}

} // namespace
