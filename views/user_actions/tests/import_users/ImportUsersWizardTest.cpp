/*
 * Drives the import wizard as a user would, against the in-process server, and checks the result
 * in the server's database. openWizard triggers the administrator's action and finds the window,
 * next enters a path on the start page and moves on, and waitForPage polls until the expected page
 * is current. From the start page a readable file leads to the sending page and a broken one to
 * the error page, and both have a way back. Pages are looked up again after each move instead of
 * being reused from before.
 */
#include "testkit/ViewProfilesFixture.h"

#include "UserActions.h"
#include "impl/import_users/ImportUsersAction.h"
#include "impl/import_users/ImportUsersJsonErrorPage.h"
#include "impl/import_users/ImportUsersSendingPage.h"
#include "impl/import_users/ImportUsersStartPage.h"
#include "impl/import_users/ImportUsersWizard.h"

#include "Network.h"
#include "UserProperties.h"
#include "ViewContext.h"
#include "widgets/button/MButton.h"
#include "widgets/text_field/SelectExistingFileField.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace user_actions_impl;

// The window is looked up by exactly this text. The first test takes a null result as proof that
// the wizard closed, which holds only because openWizard has found the window under the same text
// before.
const QString WizardName = QStringLiteral("static void user_actions_impl::ImportUsersWizard");

class ImportUsersWizardTest : public testkit::ViewProfilesFixture
{
protected:
    // Returns null if there is no such window or if it holds another kind of dialog, so callers
    // assert the result before using it.
    ImportUsersWizard *openWizard()
    {
        driver(QStringLiteral("admin"));
        UserActions::importUsersAction(context(QStringLiteral("admin")))->trigger();
        ToolWidget *window = driver(QStringLiteral("admin")).toolWidget(WizardName);
        return window ? qobject_cast<ImportUsersWizard *>(window->dialogWidget()) : nullptr;
    }

    // The cast gives null while another page is current, so the condition doubles as a type check.
    // If the wait runs out, the last cast has left page null and the caller's assertion fails.
    template<typename Page>
    Page *waitForPage(ImportUsersWizard *wizard)
    {
        Page *page = nullptr;
        eventually([&] { return (page = qobject_cast<Page *>(wizard->currentPage())) != nullptr; });
        return page;
    }

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The first column of the first row. No row gives an invalid QVariant, which the refused
    // import below uses as the sign that a user was not stored.
    QVariant value(const QString &sql)
    {
        const auto rows = server->querySql(sql);
        return rows.isEmpty() ? QVariant() : rows.first().first();
    }

    // Chooses the file and waits for the page that reading it leads to.
    template<typename Page>
    Page *next(ImportUsersWizard *wizard, const QString &path)
    {
        auto *start = qobject_cast<ImportUsersStartPage *>(wizard->currentPage());
        // The function returns a value, so it cannot use ASSERT; it records the failure and
        // returns null before the pointer is used.
        EXPECT_NE(start, nullptr);
        if (!start)
            return nullptr;
        start->fileField()->setText(path);
        EXPECT_TRUE(start->nextButton()->isEnabled()) << path.toStdString();
        start->nextButton()->click();
        return waitForPage<Page>(wizard);
    }

    QTemporaryDir dir;
};

TEST_F(ImportUsersWizardTest, AFileOfUsersArrivesAtTheServerFieldByFieldAndTheWizardCloses)
{
    // The room's id is assigned by the server's data, so it is read here and put into the JSON.
    // arg replaces both places of %1, once inside quotes and once bare, so that the import covers
    // an id given as a string and one given as a number.
    const qint64 designId = value(QStringLiteral("SELECT id FROM room WHERE name = 'Design'")).toLongLong();
    const QString path = write(QStringLiteral("users.json"), QStringLiteral(R"([
        {"user_name": "erin", "password": "Erin-1", "status": "suspended", "is_admin": true,
         "properties": {"first_name": "Erin", "phone_number": "1, 2"}, "regular_in_rooms": ["%1"]},
        {"user_name": "oscar", "password": "Oscar-1", "moderator_in_rooms": [%1]}])").arg(designId).toUtf8());

    ImportUsersWizard *wizard = openWizard();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Import Users"));
    auto *start = qobject_cast<ImportUsersStartPage *>(wizard->currentPage());
    ASSERT_NE(start, nullptr);
    // Next stays disabled without a path and also with the path of a file that does not exist;
    // next() later sees it enabled for a real file.
    EXPECT_FALSE(start->nextButton()->isEnabled());
    start->fileField()->setText(dir.filePath(QStringLiteral("absent.json")));
    EXPECT_FALSE(start->nextButton()->isEnabled());

    auto *sending = next<ImportUsersSendingPage>(wizard, path);
    ASSERT_NE(sending, nullptr);
    EXPECT_TRUE(sending->label()->text().startsWith(QStringLiteral("2 users have been extracted")));
    // Back keeps the path.
    sending->backButton()->click();
    start = waitForPage<ImportUsersStartPage>(wizard);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->fileField()->text(), path);
    sending = next<ImportUsersSendingPage>(wizard, path);
    ASSERT_NE(sending, nullptr);

    sending->importButton()->click();
    EXPECT_FALSE(sending->importButton()->isEnabled()) << "disabled while the answer is awaited";
    // The window disappears once the import has succeeded, so this wait has to come before the
    // database is read.
    ASSERT_TRUE(eventually([&] { return driver(QStringLiteral("admin")).toolWidget(WizardName) == nullptr; }));

    // value(0) gives an empty list when the user is missing, which the size checks below catch
    // before at() is called.
    const auto row = [&](const QString &name) {
        return server->querySql(QStringLiteral("SELECT id, status, is_administrator, properties FROM user WHERE name = '%1'").arg(name)).value(0);
    };
    const QVariantList erin = row(QStringLiteral("erin"));
    const QVariantList oscar = row(QStringLiteral("oscar"));
    ASSERT_EQ(erin.size(), 4);
    ASSERT_EQ(oscar.size(), 4);
    // "suspended" in the file is stored as status 1. For "oscar", whose entry names neither status
    // nor is_admin, both columns must hold 0.
    EXPECT_EQ(erin.at(1).toInt(), 1);
    EXPECT_EQ(erin.at(2).toInt(), 1);
    const UserProperties properties = UserProperties::fromByteArray(erin.at(3).toByteArray());
    EXPECT_EQ(properties.firstName(), QStringLiteral("Erin"));
    EXPECT_EQ(properties.phoneNumbers(), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(oscar.at(1).toInt(), 0);
    EXPECT_EQ(oscar.at(2).toInt(), 0);
    // The list that named the room decides the flag: "erin" came from regular_in_rooms and gets 0,
    // "oscar" from moderator_in_rooms and gets 1.
    EXPECT_EQ(value(QStringLiteral("SELECT is_moderator FROM membership WHERE user_id = %1 AND room_id = %2").arg(erin.at(0).toLongLong()).arg(designId)).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT is_moderator FROM membership WHERE user_id = %1 AND room_id = %2").arg(oscar.at(0).toLongLong()).arg(designId)).toInt(), 1);
}

TEST_F(ImportUsersWizardTest, ABadFileShowsItsErrorAndARefusedImportCanBeTriedAgain)
{
    ImportUsersWizard *wizard = openWizard();
    ASSERT_NE(wizard, nullptr);
    // The comma after the last object makes the whole file invalid JSON, though the object before
    // it is well formed.
    const QString broken = write(QStringLiteral("broken.json"), "[{\"user_name\": \"<b>x</b>\"},]");
    auto *error = next<ImportUsersJsonErrorPage>(wizard, broken);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->label()->text().contains(QStringLiteral("<p><b>Json parse error: ")));
    error->backButton()->click();
    auto *start = waitForPage<ImportUsersStartPage>(wizard);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->fileField()->text(), broken);

    // "alice" exists: the server refuses the whole import, and nothing is stored.
    const QString taken = write(QStringLiteral("taken.json"),
                                R"([{"user_name": "newbie", "password": "pw1"}, {"user_name": "Alice", "password": "pw2"}])");
    // "Alice" differs from the stored "alice" in case only, so the refusal shows that names are
    // compared without regard to case. "newbie" comes first in the file and would be stored if
    // users were taken one by one until the first conflict.
    auto *sending = next<ImportUsersSendingPage>(wizard, taken);
    ASSERT_NE(sending, nullptr);
    sending->importButton()->click();
    const QString shown = driver(QStringLiteral("admin")).waitForResponseError();
    EXPECT_TRUE(shown.contains(QStringLiteral("Alice"))) << shown.toStdString();
    // After the refusal the wizard stays on the same page with the button enabled again, so the
    // user can retry without choosing the file anew.
    EXPECT_TRUE(eventually([&] { return sending->importButton()->isEnabled(); }));
    EXPECT_EQ(wizard->currentPage(), sending);
    EXPECT_FALSE(value(QStringLiteral("SELECT id FROM user WHERE name = 'newbie'")).isValid());
}

TEST_F(ImportUsersWizardTest, TheActionIsOneForTheViewContextAndOnlyForAdministrators)
{
    // Both ways of asking must give the same object for one context, since its visibility follows
    // that context's user: shown for "admin", hidden for "bob".
    QAction *action = UserActions::importUsersAction(context(QStringLiteral("admin")));
    EXPECT_EQ(ImportUsersAction::instance(context(QStringLiteral("admin"))), action);
    EXPECT_EQ(action->objectName(), QStringLiteral("user_actions_impl::ImportUsersAction"));
    EXPECT_EQ(action->text(), QStringLiteral("Import"));
    EXPECT_EQ(action->toolTip(), QStringLiteral("Import users from JSON"));
    EXPECT_TRUE(action->isVisible());
    EXPECT_FALSE(UserActions::importUsersAction(context(QStringLiteral("bob")))->isVisible());
    ImportUsersWizard *wizard = openWizard();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(openWizard(), wizard) << "a second trigger raises the open wizard";
}

} // namespace
