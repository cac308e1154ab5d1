/*
 * Checks the wizard when it is built with a real profile context, where room members have names
 * and preferences belong to a profile. The fixture adds one public room, and both tests build
 * wizards for it by id. The first test follows user ids from the selection widget through the
 * model to the label in the verify table. The second lets one wizard go, reads what it left in
 * QSettings, then builds another to see the choices come back.
 */
#include "impl/CurrentConfigurationDisplayWidget.h"
#include "impl/RemoteControlOptionsWizardPage.h"
#include "impl/ScreenSharingWizardImpl.h"
#include "impl/WizardModel.h"

#include "ScreenSharingControl.h"
#include "UserSelectionItemWidget.h"
#include "UserSelectionWidget.h"
#include "application_config/Profile.h"
#include "serialization/ArgMap.h"
#include "testkit/LocalRoomsFixture.h"
#include "widgets/label/MLabel.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

using namespace screen_sharing_wizard_impl;

class ScreenSharingWizardProfileTest : public testkit::LocalRoomsFixture
{
protected:
    static constexpr qint64 RoomId = 500;

    void SetUp() override
    {
        // The base SetUp runs first, so the room is added to a fixture that is already set up.
        LocalRoomsFixture::SetUp();
        addPublicRoom(RoomId, QStringLiteral("Design"));
    }
};

TEST_F(ScreenSharingWizardProfileTest, ViewersAreTheRoomMembersButMeAndShowByName)
{
    std::unique_ptr<ScreenSharingWizardImpl> wizard(new ScreenSharingWizardImpl(RoomId, context(), nullptr));
    wizard->show();
    auto *page = wizard->findChild<RemoteControlOptionsWizardPage *>();
    auto *table = wizard->findChild<CurrentConfigurationDisplayWidget *>();
    ASSERT_TRUE(page && table);
    EXPECT_EQ(table->roomLabel()->text(), model()->roomDisplayName(RoomId));

    QList<qint64> shown;
    for (const UserSelectionItemWidget *item : page->userSelectionWidget()->items())
        shown.append(item->userId());
    EXPECT_EQ(shown, QList<qint64>{BobId});
    EXPECT_TRUE(page->userSelectionWidget()->selectedUsers().isEmpty());

    // Checking Bob grants him; the table names him.
    wizard->model()->setSelectedCaptureTarget(ScreenCaptureTarget(QGuiApplication::primaryScreen()));
    page->userSelectionWidget()->setSelectedUsers(FlatSet<qint64>(QList<qint64>{BobId}));
    // The slot is called directly in place of a user's edit; after it the model must hold Bob.
    page->onUserSelectionWidgetEdited();
    EXPECT_EQ(wizard->model()->userIdsWithRemoteControl().values(), QList<qint64>{BobId});
    EXPECT_EQ(table->usersWithControlLabel()->text(), QStringLiteral("bob"));

    // Two users: two lines, in the engine's order; ids the engine lacks are left out.
    wizard->model()->setUserIdsWithRemoteControl(FlatSet<qint64>(QList<qint64>{CarolId, BobId, 999}));
    EXPECT_EQ(table->usersWithControlLabel()->text(), QStringLiteral("bob\ncarol"));
    wizard->model()->setUserIdsWithRemoteControl(FlatSet<qint64>(QList<qint64>{999}));
    // With 999 as the only id there is no name to list, so the label reads None although the set
    // passed in was not empty.
    EXPECT_EQ(table->usersWithControlLabel()->text(), QStringLiteral("None"));
}

TEST_F(ScreenSharingWizardProfileTest, ChoicesAreKeptUnderTheProfilesGroup)
{
    {
        std::unique_ptr<ScreenSharingWizardImpl> wizard(new ScreenSharingWizardImpl(RoomId, context(), nullptr));
        wizard->model()->setSharingQuality(ScreenSharingPictureQuality::Low);
        wizard->model()->screenSharingControl()->setGeometry(QRect(20, 20, 400, 300));
    }
    // The first wizard is destroyed by now, so the settings hold what it saved up to and including
    // its destruction.
    QSettings settings;
    const QString group = QStringLiteral("profile/%1/UiPrefs/ScreenSharingWizard").arg(profile()->profileName());
    ASSERT_TRUE(settings.contains(group + QStringLiteral("/data")));
    // The common group serves wizards built without a context; data found there would be shared
    // between profiles.
    EXPECT_FALSE(settings.contains(QStringLiteral("common/UiPrefs/ScreenSharingWizard/data")));
    ArgMap map;
    ASSERT_TRUE(ArgMap::fromByteArray(settings.value(group + QStringLiteral("/data")).toByteArray(), &map));
    // Key 1 holds the quality as a number, 40 for Low, and the default of 0 cannot be mistaken for
    // it.
    EXPECT_EQ(map.getUInt8(1, 0), 40);

    std::unique_ptr<ScreenSharingWizardImpl> again(new ScreenSharingWizardImpl(RoomId, context(), nullptr));
    EXPECT_EQ(again->model()->sharingQuality(), ScreenSharingPictureQuality::Low);
    EXPECT_EQ(again->model()->screenSharingControl()->geometry(), QRect(20, 20, 400, 300));
}

} // namespace
