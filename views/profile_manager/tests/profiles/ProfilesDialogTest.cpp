/*
 * Tests the profiles dialog against a configuration in which "work" is active and "home" and "lab"
 * are closed. The fixture builds the dialog through ProfileManager with a host that records the
 * calls it gets. The tests either drive rows and menus and look at the configuration, or change
 * the configuration and look at the rows. Row changes are checked right after the call because
 * they happen within the signal, whereas the login line and the dialog height are awaited with
 * waitUntil().
 */
#include "ProfileManager.h"
#include "ProfileManagerNeeds.h"
#include "impl/ProfileItemContextMenu.h"
#include "impl/ProfileListWidget.h"
#include "impl/ProfilesDialog.h"

#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"
#include "dpi/DpiInfo.h"
#include "widgets/button/MButton.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/info_button/InfoButton.h"
#include "internationalization/Tr.h"
#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"

#include <QPointer>

#include <memory>

using namespace profile_manager_impl;

namespace {

// Answers with the login's user name and records what the dialog asks of the host.
class RecordingNeeds : public ProfileManagerNeeds
{
public:
    RecordingNeeds()
        : ProfileManagerNeeds(nullptr)
    {
    }
    void showMainWindow(Profile *profile) const override { shown.append(profile->profileName()); }
    void clicked(Profile *profile) const override { clickedNames.append(profile->profileName()); }
    // Ties the login line to a stored setting, so a test can change the line by saving a
    // LoginConfig.
    QString infoText(Profile *profile) const override { return LoginConfig::getFrom(profile).userName(); }
    QString createProfileDescription() const override { return QString(); }

    // Mutable because the host interface consists of const methods, and these still have to record
    // their calls.
    mutable QStringList shown;
    mutable QStringList clickedNames;
};

class ProfilesDialogTest : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        // Loops over a copy, since deleteProfile() changes the configuration's own list during the
        // loop.
        for (Profile *profile : ProfileList(config()->profiles()))
            config()->deleteProfile(profile->profileName());
        config()->getOrCreateProfile(QStringLiteral("work"));
        // Closed explicitly, as is "lab" below, which leaves "work" as the only active profile.
        config()->getOrCreateProfile(QStringLiteral("home"))->setActive(false);
        config()->getOrCreateProfile(QStringLiteral("lab"))->setActive(false);
        // The manager is gone when SetUp() returns, but the dialog lives on. What the dialog needs
        // from then on is m_needs, which belongs to the fixture.
        ProfileManager manager(&m_needs, nullptr);
        m_dialog.reset(static_cast<ProfilesDialog *>(manager.createProfilesDialog(nullptr)));
        m_dialog->show();
    }

    void TearDown() override
    {
        // The dialog's widgets listen to the configuration, so they go before the base fixture is
        // torn down.
        m_dialog.reset();
        ConfigFixture::TearDown();
    }

    // Looks the row up anew on each call, because creating, deleting or renaming a profile
    // replaces all rows. The result is null for an unknown name, and the tests use it unchecked,
    // so they must ask for names that are listed.
    ProfileItemWidget *item(const QString &name) const
    {
        for (ProfileItemWidget *item : m_dialog->listWidget()->items()) {
            if (item->profileName() == name)
                return item;
        }
        return nullptr;
    }

    QStringList itemNames() const
    {
        QStringList names;
        for (const ProfileItemWidget *item : m_dialog->listWidget()->items())
            names.append(item->profileName());
        return names;
    }

    // Declared before m_dialog and therefore destroyed after it, so the dialog's pointer to the
    // host stays valid for as long as the dialog exists.
    RecordingNeeds m_needs;
    std::unique_ptr<ProfilesDialog> m_dialog;
};

TEST_F(ProfilesDialogTest, TheOnlyActiveProfileCannotBeClosed)
{
    EXPECT_EQ(m_dialog->parent(), nullptr);
    EXPECT_EQ(m_dialog->createButton()->text(), QStringLiteral("Create a New Profile"));
    EXPECT_EQ(itemNames(), (QStringList{"work", "home", "lab"}));
    EXPECT_FALSE(item("work")->activeSwitch()->isEnabled());
    EXPECT_EQ(item("work")->activeSwitch()->toolTip(), QStringLiteral("Close"));
    EXPECT_TRUE(item("home")->activeSwitch()->isEnabled());
    EXPECT_EQ(item("home")->nameLabel()->text(), QStringLiteral("home - Closed"));
    EXPECT_EQ(item("home")->nameLabel()->textContrastLevel(), 1);

    // toggle() emits the same signal as a click by the user, so this covers the whole round trip
    // from the switch to setActive() and back to adjust() on each row. Two profiles are active
    // afterwards, which is why the switch of "work" is unlocked below.
    item("home")->activeSwitch()->toggle();
    EXPECT_TRUE(config()->findProfile(QStringLiteral("home"))->isActive());
    EXPECT_EQ(item("home")->nameLabel()->text(), QStringLiteral("home"));
    EXPECT_EQ(item("home")->nameLabel()->textContrastLevel(), 0);
    EXPECT_TRUE(item("work")->activeSwitch()->isEnabled());
}

TEST_F(ProfilesDialogTest, ClicksAskTheHostForActiveProfilesAndOpenTheMenuForInactiveOnes)
{
    item("work")->onClicked();
    EXPECT_EQ(m_needs.clickedNames, QStringList{"work"});

    item("home")->onClicked();
    // The unchanged list shows that the host was not asked about the closed profile.
    EXPECT_EQ(m_needs.clickedNames, QStringList{"work"});
    // The menu is a child of the row and the row a descendant of the dialog, so a recursive search
    // from the dialog finds it.
    const QList<ProfileItemContextMenu *> menus = m_dialog->findChildren<ProfileItemContextMenu *>();
    ASSERT_EQ(menus.size(), 1);
    ProfileItemContextMenu *menu = menus.first();
    EXPECT_EQ(menu->titleText(), QStringLiteral("home - Profile"));
    const QList<QAction *> rows = menu->rowActions();
    // Options, open or close, show window, rename and delete; the title is not a row. The indices
    // below rely on this order.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.at(1)->text(), QStringLiteral("Open"));
    EXPECT_TRUE(rows.at(1)->isEnabled());
    EXPECT_EQ(rows.at(2)->text(), QStringLiteral("Show profile window"));
    EXPECT_FALSE(rows.at(2)->isEnabled());
    rows.at(1)->trigger();
    EXPECT_TRUE(config()->findProfile(QStringLiteral("home"))->isActive());
}

TEST_F(ProfilesDialogTest, ShowProfileWindowAsksTheHost)
{
    // Built directly on the stack, without a row. It is destroyed before the dialog, its parent,
    // and so leaves the parent's child list in time.
    ProfileItemContextMenu menu(&m_needs, QStringLiteral("work"), m_dialog.get());
    EXPECT_FALSE(menu.rowActions().at(1)->isEnabled()) << "the only active profile cannot be closed";
    menu.rowActions().at(2)->trigger();
    EXPECT_EQ(m_needs.shown, QStringList{"work"});
}

TEST_F(ProfilesDialogTest, ListFollowsCreatedDeletedAndRenamedProfiles)
{
    config()->getOrCreateProfile(QStringLiteral("new"));
    // Also shows that the old rows are detached at once: if they were still children until their
    // deferred deletion, each old name would appear twice.
    EXPECT_EQ(itemNames(), (QStringList{"work", "home", "lab", "new"}));
    config()->deleteProfile(QStringLiteral("lab"));
    EXPECT_EQ(itemNames(), (QStringList{"work", "home", "new"}));
    ASSERT_NE(config()->renameProfile(QStringLiteral("home"), QStringLiteral("house")), nullptr);
    // The renamed profile keeps its place in the list instead of moving to the end.
    EXPECT_EQ(itemNames(), (QStringList{"work", "house", "new"}));
}

TEST_F(ProfilesDialogTest, LoginLineFollowsTheLoginSettings)
{
    Profile *work = config()->findProfile(QStringLiteral("work"));
    LoginConfig login = LoginConfig::getFrom(work);
    login.setUserName(QStringLiteral("alice"));
    ASSERT_TRUE(login.saveTo(work));
    // A QPointer becomes null if the row is destroyed during the wait. A raw pointer could match a
    // new row that happens to reuse the same address.
    QPointer<ProfileItemWidget> before = item("work");
    EXPECT_TRUE(testkit::waitUntil([this] { return item("work")->loginLabel()->text() == QStringLiteral("alice"); }));
    EXPECT_EQ(item("work"), before.data()) << "no rebuild";
}

TEST_F(ProfilesDialogTest, HeightGrowsWithTheProfilesUpToItsLimit)
{
    const int threeProfiles = m_dialog->sizeHint().height();
    config()->getOrCreateProfile(QStringLiteral("fourth"));
    // The first wait covers the layout update, which the dialog schedules with a zero timer.
    EXPECT_TRUE(testkit::waitUntil([&] { return m_dialog->sizeHint().height() > threeProfiles; }));
    // Makes 24 profiles in total. Rows averaging more than about 27 dip fill 640 dip by
    // themselves, before the button row is counted.
    for (int i = 0; i < 20; ++i)
        config()->getOrCreateProfile(QStringLiteral("p%1").arg(i));
    const int limit = DpiInfo(m_dialog.get()).dipToLogicalY(640);
    EXPECT_TRUE(testkit::waitUntil([&] { return m_dialog->sizeHint().height() == limit; }))
        << m_dialog->sizeHint().height();
}

} // namespace

namespace {

TEST_F(ProfilesDialogTest, HelpTextFallsBackToEnglishInRomanian)
{
    Tr::setDisplayLanguage(Tr::Romanian);
    ProfileManager manager(&m_needs, nullptr);
    std::unique_ptr<QWidget> dialog(manager.createProfilesDialog(nullptr));
    // Romanian is needed only while the dialog is built. It is reset before the first ASSERT,
    // which would leave the test early on failure and pass the language on to later tests.
    Tr::setDisplayLanguage(Tr::English);
    const InfoButton *help = dialog->findChild<InfoButton *>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->text().startsWith(QStringLiteral("You can login to several accounts concurrently.")));
    // The Romanian button text shows that the language was in effect, so the English help text
    // above is a real fallback.
    EXPECT_EQ(static_cast<ProfilesDialog *>(dialog.get())->createButton()->text(),
              QStringLiteral("Creați un profil nou"));
}

} // namespace
