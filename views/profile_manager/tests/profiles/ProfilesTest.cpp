/*
 * Checks how profiles are named, created, renamed and deleted, working through the dialogs and
 * actions a user meets and reading the result back from the config. The fixture empties the
 * profile store and shows one window, the parent under which the tests look for what an action
 * opened. Results are checked on two sides: the Profile objects that config() hands out and the
 * groups kept in QSettings. Dialogs that finish delete themselves later, so tests hold them in a
 * QPointer and let the event loop run until it is null.
 */
#include "ProfileManager.h"
#include "ProfileManagerNeeds.h"
#include "impl/DeleteProfileConfirmationBox.h"
#include "impl/ProfileActions.h"
#include "impl/ProfileDialogs.h"
#include "impl/ProfileNameField.h"
#include "impl/ProfileNameInputValidator.h"

#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "widgets/button/MAction.h"
#include "widgets/button/MButton.h"
#include "widgets/unsaved_changes/UnsavedChangesGuard.h"
#include "widgets/info_button/InfoButton.h"
#include "widgets/text_field/impl/MTextFieldOverlay.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetKey.h"
#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace profile_manager_impl;

namespace {

// Stands in for the application around the profile manager: opening a window or clicking a profile
// has no effect here. The description is the one answer with content, and the empty field test
// compares the create field's info text with it.
class TestNeeds : public ProfileManagerNeeds
{
public:
    TestNeeds()
        : ProfileManagerNeeds(nullptr)
    {
    }
    void showMainWindow(Profile *) const override {}
    void clicked(Profile *) const override {}
    QString infoText(Profile *) const override { return QString(); }
    QString createProfileDescription() const override { return QStringLiteral("A new tab opens for the profile."); }
};

class ProfilesTest : public testkit::ConfigFixture
{
protected:
    // The base class must set up the config before its profiles can be removed. The loop walks a
    // copy of the list, because deleting takes profiles out of the list the config keeps. The
    // config deletes even the last profile; the refusal tested further down belongs to the
    // confirmation box.
    void SetUp() override
    {
        ConfigFixture::SetUp();
        // Each test names its own profiles; the store's first profile goes.
        for (Profile *profile : ProfileList(config()->profiles()))
            config()->deleteProfile(profile->profileName());
        m_window.resize(800, 600);
        m_window.show();
    }

    // Reads through a QSettings object of its own, so a test sees what was stored and not what a
    // Profile object holds in memory. QSettings lists a child group when there is a key below it,
    // so a profile shows up here once something of it has been written.
    static QStringList storedProfileGroups()
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("profile"));
        return settings.childGroups();
    }

    // Searches the whole tree below m_window, so a dialog wrapped in other widgets is found too.
    // Of several matches it takes the last in child order, and it gives null when there is none.
    template<typename T>
    T *find() const
    {
        const QList<T *> found = m_window.findChildren<T *>();
        return found.isEmpty() ? nullptr : found.last();
    }

    // The cast gives null for an editor of another class, so the tests using this rely on the name
    // field editing through a QLineEdit.
    static QLineEdit *lineEdit(ProfileNameField *field) { return qobject_cast<QLineEdit *>(field->editor()); }

    // insert() adds at the cursor, so the old text has to go first. For a field that already had
    // text, the editor passes through the empty state before it holds the new name.
    static void type(ProfileNameField *field, const QString &text)
    {
        lineEdit(field)->clear();
        lineEdit(field)->insert(text);
    }

    // A field without an InfoButton gives an empty string, which makes the comparison in the test
    // fail instead of dereferencing null.
    static QString infoText(ProfileNameField *field)
    {
        auto *button = qobject_cast<InfoButton *>(field->infoWidget());
        return button ? button->text() : QString();
    }

    static QString messageText(ProfileNameField *field) { return field->overlay()->supportBar()->supportingText(); }

    // Declared before the window and therefore destroyed after it: dialogs that are children of
    // the window were given this address and must not outlive it.
    TestNeeds m_needs;
    QWidget m_window;
};

// One row of the name table: the input as UTF-8 bytes, the verdict and the exact message, which is
// empty for a valid name.
struct NameCase
{
    const char *name;
    bool valid;
    const char *message;
};

// The rows also fix which rule speaks first when a name breaks several. The 35 characters
// beginning with an accented word report the length, not the letter, and the accented word with a
// leading space reports the letter, not the space. The length limit is tested on both sides: 26
// lowercase letters plus ABCDEF make 32 and pass, one more makes 33 and fails.
TEST_F(ProfilesTest, NameRule)
{
    // The last two rows depend on this profile; the second of them shows that names are compared
    // without regard to case.
    config()->getOrCreateProfile(QStringLiteral("Work"));
    const NameCase cases[] = {
        {"", false, "Must be at least 1 characters"},
        {"abcdefghijklmnopqrstuvwxyzABCDEF", true, ""},
        {"abcdefghijklmnopqrstuvwxyzABCDEFG", false, "Must be max 32 characters long"},
        {"Home (2).backup-one_x", true, ""},
        {"two words", true, ""},
        {"a<b>&c", true, ""},
        {"caf\xc3\xa9", false, "Use English letters, numbers and punctuation"},
        {"tab\there", false, "Use English letters, numbers and punctuation"},
        {" lead", false, "Remove extra spaces"},
        {"trail ", false, "Remove extra spaces"},
        {"two  spaces", false, "Remove extra spaces"},
        {"caf\xc3\xa9 abcdefghijklmnopqrstuvwxyz0123", false, "Must be max 32 characters long"},
        {" caf\xc3\xa9", false, "Use English letters, numbers and punctuation"},
        {"a/b", false, "A profile name cannot hold / or \\ and cannot be . or .."},
        {"a\\b", false, "A profile name cannot hold / or \\ and cannot be . or .."},
        {"..", false, "A profile name cannot hold / or \\ and cannot be . or .."},
        {"Work", false, "This profile name is already in use"},
        {"wORK", false, "This profile name is already in use"},
    };
    ProfileNameInputValidator validator(nullptr);
    for (const NameCase &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        const InputValidationResult result = validator.validate(name);
        EXPECT_EQ(result.isValid(), c.valid) << c.name;
        EXPECT_EQ(result.message(), QString::fromUtf8(c.message)) << c.name;
        // The colour is the same for valid and invalid names, so it says nothing about the
        // verdict; isValid() does.
        EXPECT_EQ(result.color(), QStringLiteral("#ff0000")) << c.name;
        // The validator proposes no correction: a name with a leading space comes back with that
        // space.
        EXPECT_EQ(result.autoreplaceText(), name) << c.name;
    }
    EXPECT_EQ(validator.requirements(),
              QStringLiteral("The profile name must be unique, between 1 and 32 characters long, and contain only "
                             "lowercase English letters, numbers, and the characters - and _"));
}

// An untouched empty field shows the asterisk and no message, although the validator rejects an
// empty name with one. The info text depends on the mode: creating takes it from the needs object,
// renaming shows the naming requirements.
TEST_F(ProfilesTest, EmptyFieldIsMarkedRequiredWithoutAMessage)
{
    ProfileNameField create(ProfileNameField::Create, &m_needs, nullptr);
    EXPECT_TRUE(create.overlay()->isAsteriskDrawn());
    EXPECT_TRUE(messageText(&create).isEmpty());
    EXPECT_EQ(infoText(&create), m_needs.createProfileDescription());
    ProfileNameField rename(ProfileNameField::Rename, &m_needs, nullptr);
    EXPECT_TRUE(infoText(&rename).startsWith(QStringLiteral("The profile name must be unique, between 1 and 32")));
}

TEST_F(ProfilesTest, CreateDialogAddsOneActiveStoredProfile)
{
    ProfileManager manager(&m_needs, nullptr);
    MAction *action = manager.createCreateProfileAction(&m_window);
    EXPECT_EQ(action->text(), QStringLiteral("Create a New Profile"));
    int createdCount = 0;
    QObject::connect(config(), &ApplicationConfig::profileCreated, [&createdCount] { ++createdCount; });
    action->trigger();
    // The second trigger must reuse the open dialog, which the count of one below proves.
    action->trigger();
    ASSERT_EQ(m_window.findChildren<CreateProfileDialog *>().size(), 1);
    // A QPointer turns null when the dialog is deleted, which the wait at the end of the test
    // relies on.
    QPointer<CreateProfileDialog> dialog = find<CreateProfileDialog>();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Create a New Profile"));
    EXPECT_FALSE(dialog->createButton()->isEnabled());

    // Each name breaks a different rule: length, spaces, letters. The Return key is tried because
    // it could submit the dialog without passing through the disabled button.
    for (const QString &bad : {QStringLiteral(""), QStringLiteral(" x"), QStringLiteral("caf\u00e9")}) {
        type(dialog->nameField(), bad);
        QTest::keyClick(lineEdit(dialog->nameField()), Qt::Key_Return);
        EXPECT_EQ(createdCount, 0) << bad.toStdString();
    }

    // Characters with a meaning in HTML or as a shortcut mark are legal in a name, and the profile
    // and its stored group must carry them unescaped.
    type(dialog->nameField(), QStringLiteral("Home & <Lab>"));
    EXPECT_TRUE(dialog->createButton()->isEnabled());
    dialog->createButton()->click();
    EXPECT_EQ(createdCount, 1);
    Profile *profile = config()->findProfile(QStringLiteral("Home & <Lab>"));
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->isActive());
    EXPECT_TRUE(storedProfileGroups().contains(QStringLiteral("Home & <Lab>")));
    EXPECT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
}

// Measures real geometry, so the dialog has to be shown, active and focused before the message bar
// is looked at. The bar is fetched once and serves all three messages.
TEST_F(ProfilesTest, TheNameMessageNeverCoversTheCreateButton)
{
    ProfileManager manager(&m_needs, nullptr);
    manager.createCreateProfileAction(&m_window)->trigger();
    QPointer<CreateProfileDialog> dialog = find<CreateProfileDialog>();
    ASSERT_TRUE(dialog);
    // The dialog may sit inside another widget, so showing and activating go to its top-level
    // window.
    QWidget *window = dialog->window();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    dialog->nameField()->editor()->setFocus();
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog->nameField()->editor()->hasFocus(); }));
    MTextFieldSupportBar *bar = dialog->nameField()->overlay()->supportBar();
    // Messages of one line and of several, as the width of the dialog wraps them.
    for (const QString &bad : {QStringLiteral(" x"), QStringLiteral("caf\u00e9"), QStringLiteral("a/b")}) {
        SCOPED_TRACE(bad.toStdString());
        type(dialog->nameField(), bad);
        ASSERT_FALSE(messageText(dialog->nameField()).isEmpty());
        ASSERT_TRUE(testkit::waitUntil([&] { return bar->isVisible() && bar->height() > 0; }));
        // Gives the layout time to settle after the message changed; a bar that is visible may
        // still move or grow.
        testkit::processEventsFor(50);
        // The bar is mapped into the dialog's coordinates, since it may be nested deeper, to be
        // compared with the button's rectangle.
        const QRect message(bar->mapTo(dialog, QPoint(0, 0)), bar->size());
        const QRect button = dialog->createButton()->geometry();
        EXPECT_FALSE(message.intersects(button)) << message.bottom() << " " << button.top();
        // The whole button stays inside the window.
        EXPECT_LE(dialog->createButton()->mapTo(window, QPoint(0, button.height())).y(), window->height());
    }
}

// Three triggers give two dialogs, because an open dialog is reused per profile name: the second
// request for "work" meets the first one, while "home" gets its own.
TEST_F(ProfilesTest, RenameDialogStartsWithTheTakenNameAndRenamesTheGroup)
{
    config()->getOrCreateProfile(QStringLiteral("work"));
    config()->getOrCreateProfile(QStringLiteral("home"));
    ProfileManager manager(&m_needs, nullptr);
    manager.createRenameProfileAction(QStringLiteral("work"), &m_window)->trigger();
    manager.createRenameProfileAction(QStringLiteral("work"), &m_window)->trigger();
    manager.createRenameProfileAction(QStringLiteral("home"), &m_window)->trigger();
    ASSERT_EQ(m_window.findChildren<RenameProfileDialog *>().size(), 2);
    // Looked up by key rather than with find(), which would pick one of the two open dialogs by
    // child order. The key joins the class name and the profile name.
    QPointer<RenameProfileDialog> dialog =
        ToolWidget::find(ToolWidgetKey(QStringLiteral("profile_manager_impl::RenameProfileDialog"), "work"))
            ->findChild<RenameProfileDialog *>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("work - Rename Profile"));
    // The old name is preselected, so typing replaces it. It still belongs to an existing profile,
    // hence the message and the disabled button before a change.
    EXPECT_EQ(lineEdit(dialog->nameField())->selectedText(), QStringLiteral("work"));
    EXPECT_FALSE(dialog->renameButton()->isEnabled());
    EXPECT_EQ(messageText(dialog->nameField()), QStringLiteral("This profile name is already in use"));

    // Differs from the existing "home" in case alone, so it counts as taken, and Return must not
    // rename either.
    type(dialog->nameField(), QStringLiteral("HOME"));
    QTest::keyClick(lineEdit(dialog->nameField()), Qt::Key_Return);
    EXPECT_NE(config()->findProfile(QStringLiteral("work")), nullptr);

    type(dialog->nameField(), QStringLiteral("office"));
    dialog->renameButton()->click();
    EXPECT_EQ(config()->findProfile(QStringLiteral("work")), nullptr);
    EXPECT_NE(config()->findProfile(QStringLiteral("office")), nullptr);
    // Renaming has to move the stored group: the new name must be there and the old one gone, or
    // "work" would leave settings behind.
    const QStringList groups = storedProfileGroups();
    EXPECT_TRUE(groups.contains(QStringLiteral("office")));
    EXPECT_FALSE(groups.contains(QStringLiteral("work")));
    EXPECT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
}

// A dialog with its initial name closes at once, even though that name is not valid for saving.
// After an edit, close() is refused and a box asks; its save action performs the rename and then
// lets the dialog go.
TEST_F(ProfilesTest, ClosingTheRenameDialogAfterAnEditAsks)
{
    config()->getOrCreateProfile(QStringLiteral("work"));
    RenameProfileDialog untouched(QStringLiteral("work"), &m_needs);
    EXPECT_TRUE(untouched.close());

    // Created on the heap because it deletes itself after saving. Being a child of m_window makes
    // the box it opens reachable for find().
    auto *dialog = new RenameProfileDialog(QStringLiteral("work"), &m_needs);
    dialog->setParent(&m_window);
    dialog->show();
    QPointer<RenameProfileDialog> guard = dialog;
    type(dialog->nameField(), QStringLiteral("job"));
    EXPECT_FALSE(dialog->close());
    auto *box = find<UnsavedChangesBox>();
    ASSERT_NE(box, nullptr);
    box->saveAction()->trigger();
    EXPECT_NE(config()->findProfile(QStringLiteral("job")), nullptr);
    EXPECT_TRUE(testkit::waitUntil([&] { return guard.isNull(); }));
}

// The box permits a deletion as long as another active profile remains. "work" alone is refused,
// and so is "work" beside an inactive "home"; the inactive "home" may go, and once both are active
// "work" may go as well.
TEST_F(ProfilesTest, DeleteIsRefusedForTheLastAndTheOnlyActiveProfile)
{
    config()->getOrCreateProfile(QStringLiteral("work"));
    {
        ASSERT_EQ(config()->profiles().size(), 1);
        DeleteProfileConfirmationBox box(QStringLiteral("work"), &m_window);
        EXPECT_FALSE(box.deleteAction()->isEnabled());
    }
    // A new profile starts active, so it has to be switched off to leave "work" as the one active
    // profile.
    config()->getOrCreateProfile(QStringLiteral("home"))->setActive(false);
    DeleteProfileConfirmationBox active(QStringLiteral("work"), &m_window);
    EXPECT_FALSE(active.deleteAction()->isEnabled());
    DeleteProfileConfirmationBox inactive(QStringLiteral("home"), &m_window);
    EXPECT_TRUE(inactive.deleteAction()->isEnabled());
    config()->findProfile(QStringLiteral("home"))->setActive(true);
    DeleteProfileConfirmationBox bothActive(QStringLiteral("work"), &m_window);
    EXPECT_TRUE(bothActive.deleteAction()->isEnabled());
}

TEST_F(ProfilesTest, DeleteRemovesTheProfileGroupSoANewProfileStartsFromDefaults)
{
    config()->getOrCreateProfile(QStringLiteral("work"));
    Profile *home = config()->getOrCreateProfile(QStringLiteral("home"));
    // Serves two ends: an inactive profile may be deleted, and the stored value differs from the
    // default. If the group survived the deletion, the recreated "home" would come back inactive
    // and the last check would fail.
    home->setActive(false);
    ProfileManager manager(&m_needs, nullptr);
    MAction *first = manager.createDeleteProfileAction(QStringLiteral("home"), &m_window);
    MAction *second = manager.createDeleteProfileAction(QStringLiteral("home"), &m_window);
    // The manager makes a new action per call.
    EXPECT_NE(first, second);
    first->trigger();
    auto *box = find<DeleteProfileConfirmationBox>();
    ASSERT_NE(box, nullptr);
    box->deleteAction()->trigger();
    EXPECT_EQ(config()->findProfile(QStringLiteral("home")), nullptr);
    EXPECT_FALSE(storedProfileGroups().contains(QStringLiteral("home")));
    EXPECT_TRUE(config()->findProfile(QStringLiteral("work"))->isActive());
    EXPECT_TRUE(config()->getOrCreateProfile(QStringLiteral("home"))->isActive()) << "starts from defaults";
}

// The name goes into rich text, so its markup must appear as written: <i> becomes &lt;i&gt; and &
// becomes &amp;. No such profile exists; the text is built from the name alone.
TEST_F(ProfilesTest, ConfirmationTextEscapesTheName)
{
    DeleteProfileConfirmationBox box(QStringLiteral("<i>A&B</i>"), &m_window);
    EXPECT_EQ(box.createHtml(),
              QStringLiteral("<html><body style=\"text-align: center; font-size: 9.5pt;\"><p>The profile "
                             "<b>&lt;i&gt;A&amp;B&lt;/i&gt;</b> will be deleted along with all its settings.</p>"
                             "<p>Are you sure?</p></body></html>"));
}

// The box needs a widget to appear over. With a plain QObject as parent the action logs a message
// and opens nothing, so the capture has to be in place before the trigger.
TEST_F(ProfilesTest, DeleteActionWithoutAWidgetParentShowsNothing)
{
    testkit::LogCapture capture;
    QObject parent;
    DeleteProfileAction action(QStringLiteral("work"), &parent);
    action.trigger();
    EXPECT_TRUE(capture.anyContains(QStringLiteral("QWidget type parent expected")));
    EXPECT_EQ(find<DeleteProfileConfirmationBox>(), nullptr);
}

} // namespace
