/*
 * Checks how the form carries a UserProperties value into its controls and back out again. Most
 * tests start from fullProperties(), load it, set controls directly as typing would, and compare
 * what saveTo writes. Text fields are reached by position through the Field indexes, so the tests
 * also depend on the order of textFields(). The remaining tests cover captions, the changed signal
 * and the read-only state.
 */
#include "UserProfileFieldsForm.h"

#include "widgets/date_time/MDateEdit.h"
#include "widgets/label/MLabel.h"
#include "widgets/text_field/MTextField.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Indexes into textFields(), in the form's order.
enum Field {
    // Numbering starts at 0, so Title is position 0 and Postal position 11. The last name (2)
    // comes before the middle name (3); moving an entry here without moving the form's field makes
    // the tests write into the wrong control.
    Title,
    FirstName,
    LastName,
    MiddleName,
    Nickname,
    JobTitle,
    JobDepartment,
    JobDescription,
    Phone,
    Email,
    Social,
    Postal,
};

// Gives every control something to show and each list two entries, so that joining, splitting and
// keeping the second e-mail address can be seen. The two flags at the end have no control; they
// are set to true so that a save that reset them would be noticed.
UserProperties fullProperties()
{
    UserProperties p;
    p.setTitle(QStringLiteral("Dr."));
    p.setFirstName(QStringLiteral("Ann"));
    p.setMiddleName(QStringLiteral("B."));
    p.setLastName(QStringLiteral("Lee"));
    p.setNickname(QStringLiteral("annie"));
    p.setDateOfBirth(QDate(1990, 4, 12));
    p.setJobTitle(QStringLiteral("Engineer"));
    p.setJobDepartment(QStringLiteral("R&D"));
    p.setJobDescription(QStringLiteral("Builds things.\nFixes them too."));
    p.setPhoneNumbers({QStringLiteral("+1 555 0100"), QStringLiteral("+1 555 0101")});
    p.setEmailAddresses({QStringLiteral("ann@example.org"), QStringLiteral("ann.lee@example.org")});
    p.setSocialProfileUrls({QStringLiteral("https://a.example/ann"), QStringLiteral("https://b.example/ann")});
    p.setPostalAddresses({QStringLiteral("1 Main St\nSpringfield"), QStringLiteral("PO Box 7")});
    p.setUserForcedToChangeItsPassword(true);
    p.setUserFromDirectoryServer(true);
    return p;
}

// Compares literal English captions, so it needs English as the active language. The date of birth
// is checked apart because its caption is not part of textFields().
TEST(UserProfileFieldsFormTest, CaptionsInTheFormsOrder)
{
    UserProfileFieldsForm form(nullptr);
    QStringList captions;
    for (const MTextField *field : form.textFields())
        captions << field->caption()->text();
    EXPECT_EQ(captions, (QStringList{"Title", "First Name", "Last Name", "Middle Name", "Nickname", "Job Title",
                                     "Job Department", "Job Description", "Phone Number", "Email Address",
                                     "Social Network Profile", "Postal Address"}));
    EXPECT_EQ(form.dateOfBirthCaption()->text(), QStringLiteral("Date of Birth"));
}

// Phone numbers and social profiles are joined with a comma and a blank, postal addresses with an
// empty line because an address may itself span lines. Of the e-mail addresses only the first is
// shown.
TEST(UserProfileFieldsFormTest, LoadingShowsListsJoinedAndTheFirstAddress)
{
    UserProfileFieldsForm form(nullptr);
    form.loadFrom(fullProperties());
    const auto &f = form.textFields();
    EXPECT_EQ(f[Phone]->text(), QStringLiteral("+1 555 0100, +1 555 0101"));
    EXPECT_EQ(f[Email]->text(), QStringLiteral("ann@example.org"));
    EXPECT_EQ(f[Social]->text(), QStringLiteral("https://a.example/ann, https://b.example/ann"));
    // Line ends are brought to a single newline first, so the test holds whether the field returns
    // its text with CRLF or LF.
    EXPECT_EQ(f[Postal]->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
              QStringLiteral("1 Main St\nSpringfield\n\nPO Box 7"));
    EXPECT_EQ(f[LastName]->text(), QStringLiteral("Lee"));
    EXPECT_EQ(form.dateOfBirthEdit()->date(), QDate(1990, 4, 12));

    // February 30 does not exist, so QDate holds an invalid date that counts as null. Loading it
    // into a form that already shows 1990-04-12 proves that the old date is cleared and not left
    // standing.
    UserProperties withoutDate = fullProperties();
    withoutDate.setDateOfBirth(QDate(2021, 2, 30));
    form.loadFrom(withoutDate);
    EXPECT_TRUE(form.dateOfBirthEdit()->date().isNull());
}

// Guards the rule that untouched fields return their loaded values, not a fresh reading of the
// displayed text.
TEST(UserProfileFieldsFormTest, AnUneditedLoadAndSaveChangesNothing)
{
    UserProperties odd = fullProperties();
    // Values that a naive save would split, trim or drop.
    odd.setPhoneNumbers({QStringLiteral(" 1, 2 "), QString(), QStringLiteral("3")});
    // Trimming on save would turn this into the bare word, although the user never touched the
    // field.
    odd.setNickname(QStringLiteral("  spaced  "));
    // The shown first address is empty, so the field looks blank; a save that took this for a
    // removal would drop the empty entry and move the second one up.
    odd.setEmailAddresses({QString(), QStringLiteral("second@example.org")});
    // The empty line inside this single address is also the separator between addresses, so
    // reading the text back would yield two addresses, a and b.
    odd.setPostalAddresses({QStringLiteral("a\n\nb")});
    // The default-constructed value covers a form that is loaded with nothing filled in.
    for (const UserProperties &loaded : {fullProperties(), odd, UserProperties()}) {
        UserProfileFieldsForm form(nullptr);
        form.loadFrom(loaded);
        UserProperties saved = loaded;
        form.saveTo(&saved);
        EXPECT_EQ(saved, loaded);
        // Saving into a default value shows that saveTo writes the loaded values itself. Had it
        // merely skipped unedited fields, the comparison above would still pass, since saved began
        // as a copy of loaded, but this one would fail.
        UserProperties intoDefault;
        form.saveTo(&intoDefault);
        EXPECT_EQ(intoDefault.phoneNumbers(), loaded.phoneNumbers());
        EXPECT_EQ(intoDefault.emailAddresses(), loaded.emailAddresses());
        EXPECT_EQ(intoDefault.nickname(), loaded.nickname());
    }
}

// Runs one edit per case on a fresh form, with the check deciding what the saved value must hold.
// Each typed text differs from the loaded one, so the field counts as edited and its text is
// parsed.
TEST(UserProfileFieldsFormTest, EditedFieldsAreSplitTrimmedAndEmptiesDropped)
{
    struct Case
    {
        const char *name;
        Field field;
        QString typed;
        std::function<bool(const UserProperties &)> check;
    };
    // The first case splits at the commas into four pieces; the second and the fourth are blank
    // and are dropped, and the other two are trimmed, leaving two numbers.
    const Case cases[] = {
        {"phones", Phone, QStringLiteral(" +1 555 0100 ,  , +1 555 0199, "),
         [](const UserProperties &p) {
             return p.phoneNumbers() == QList<QString>{QStringLiteral("+1 555 0100"), QStringLiteral("+1 555 0199")};
         }},
        {"phones cleared", Phone, QString(), [](const UserProperties &p) { return p.phoneNumbers().isEmpty(); }},
        {"social links", Social, QStringLiteral("https://x.example, https://y.example"),
         [](const UserProperties &p) {
             return p.socialProfileUrls()
                 == QList<QString>{QStringLiteral("https://x.example"), QStringLiteral("https://y.example")};
         }},
        {"postal", Postal, QStringLiteral("  Flat 2\r\n 9 High St \r\n\r\n  \r\n\r\nPO Box 8\n \nLast  "),
         [](const UserProperties &p) {
             // A line holding only blanks separates addresses just as an empty one does, and
             // several in a row make no empty address. Trimming works on the whole address, so the
             // blank before 9 inside the first one stays, while CRLF becomes a single newline.
             return p.postalAddresses()
                 == QList<QString>{QStringLiteral("Flat 2\n 9 High St"), QStringLiteral("PO Box 8"),
                                   QStringLiteral("Last")};
         }},
        {"first e-mail replaced, the others kept", Email, QStringLiteral(" new@example.org "),
         [](const UserProperties &p) {
             // The field stands for the first address only, so the typed text replaces that entry,
             // trimmed, and the second one stays behind it.
             return p.emailAddresses()
                 == QList<QString>{QStringLiteral("new@example.org"), QStringLiteral("ann.lee@example.org")};
         }},
        {"first e-mail removed", Email, QString(),
         [](const UserProperties &p) {
             // Clearing the field removes only the first entry; the second address moves up and
             // becomes the one shown at the next load.
             return p.emailAddresses() == QList<QString>{QStringLiteral("ann.lee@example.org")};
         }},
        {"trimmed job description", JobDescription, QStringLiteral("\n  Leads the team.\n\n"),
         [](const UserProperties &p) { return p.jobDescription() == QStringLiteral("Leads the team."); }},
        {"trimmed title", Title, QStringLiteral("  Prof.  "),
         [](const UserProperties &p) { return p.title() == QStringLiteral("Prof."); }},
    };
    for (const Case &c : cases) {
        // Adds the case name to a failure message, as the expectations below are the same lines
        // for every case.
        SCOPED_TRACE(c.name);
        UserProfileFieldsForm form(nullptr);
        const UserProperties loaded = fullProperties();
        form.loadFrom(loaded);
        form.textFields()[c.field]->setText(c.typed);
        UserProperties saved = loaded;
        form.saveTo(&saved);
        EXPECT_TRUE(c.check(saved));
        // Members without a control stay.
        EXPECT_TRUE(saved.isUserForcedToChangeItsPassword());
        EXPECT_TRUE(saved.isUserFromDirectoryServer());
        // No case edits the first name, so it must come through even though a neighbouring field
        // was changed.
        EXPECT_EQ(saved.firstName(), loaded.firstName());
    }
}

TEST(UserProfileFieldsFormTest, ADateOfBirthChangeAndClearing)
{
    UserProfileFieldsForm form(nullptr);
    form.loadFrom(fullProperties());
    form.dateOfBirthEdit()->setDate(QDate(1991, 1, 2));
    UserProperties saved = fullProperties();
    form.saveTo(&saved);
    EXPECT_EQ(saved.dateOfBirth(), QDate(1991, 1, 2));
    // The same value is saved into again and still holds 1991-01-02, so a save that ignored a null
    // date would leave that date and fail.
    form.dateOfBirthEdit()->setDate(QDate());
    form.saveTo(&saved);
    EXPECT_TRUE(saved.dateOfBirth().isNull());
}

// Covers both sources of the signal: loading values and changing a single control.
TEST(UserProfileFieldsFormTest, ChangedFollowsEveryControlAndLoading)
{
    UserProfileFieldsForm form(nullptr);
    QSignalSpy changed(&form, &UserProfileFieldsForm::changed);
    form.loadFrom(fullProperties());
    // Twelve text fields and the date make 13 changes; the lower bound allows a control to report
    // more than once while loading.
    EXPECT_GE(changed.count(), 13);
    // Drops the signals from loading, so the exact counts below cover only the edits that follow.
    changed.clear();
    for (MTextField *field : form.textFields()) {
        // Appending to the present text makes sure that it really differs, since setting an equal
        // text need not report a change.
        field->setText(field->text() + QStringLiteral("x"));
    }
    // Exactly one signal per field: a control connected twice or not at all would show up here.
    EXPECT_EQ(changed.count(), 12);
    form.dateOfBirthEdit()->setDate(QDate(1980, 1, 1));
    EXPECT_EQ(changed.count(), 13);
}

// ClickFocus takes the fields out of the Tab order but still lets a click in, while StrongFocus
// accepts both. The second half checks that leaving the read-only state restores the policy as
// well as editing.
TEST(UserProfileFieldsFormTest, ReadOnlyFieldsCanBeClickedButNotEdited)
{
    UserProfileFieldsForm form(nullptr);
    form.setReadOnly(true);
    for (const MTextField *field : form.textFields()) {
        EXPECT_TRUE(field->isReadOnly());
        EXPECT_EQ(field->focusPolicy(), Qt::ClickFocus);
    }
    form.setReadOnly(false);
    for (const MTextField *field : form.textFields()) {
        EXPECT_FALSE(field->isReadOnly());
        EXPECT_EQ(field->focusPolicy(), Qt::StrongFocus);
    }
}

} // namespace
