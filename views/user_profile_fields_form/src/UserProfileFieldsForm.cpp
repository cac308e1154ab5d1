/*
 * Shows a user's properties in a column of text fields and a date edit, and writes them back. The
 * Rows table ties each text field to its caption, editor and accessors, and the index in Rows is
 * also the index in m_textFields. loadFrom() keeps the loaded properties and the texts the fields
 * then show; saveTo() compares against these, parses the edited fields and copies the loaded
 * values for the others. A value whose shown form can't be parsed back exactly is therefore kept
 * unless its field was edited.
 */
#include "UserProfileFieldsForm.h"

#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "widgets/date_time/MDateEdit.h"
#include "widgets/label/MLabel.h"
#include "widgets/text_field/MTextField.h"
#include "widgets/unsaved_changes/UiControlChangeWatcher.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QVBoxLayout>

using user_profile_fields_form_impl::Msg;

namespace {

// How a field shows its member.
enum class Kind {
    Text,
    // Shown joined with ", "; saved split there.
    List,
    // Shown with an empty line between addresses; saved split at empty lines.
    PostalList,
    // The first address only.
    Email,
};

// One text field of the form. Text rows fill the first accessor pair and the other kinds the
// second; the unused pair is null, so the kind must be checked before a pointer is called.
struct FieldRow
{
    QString (*caption)();
    MTextField::EditorType editorType;
    Kind kind;
    const QString &(UserProperties::*text)() const;
    void (UserProperties::*setText)(const QString &);
    const QList<QString> &(UserProperties::*list)() const;
    void (UserProperties::*setList)(const QList<QString> &);
};

constexpr auto Single = MTextField::SingleLineEditor;
constexpr auto Multi = MTextField::MultiLineEditor;
// Rows before the date of birth.
constexpr int RowsBeforeDate = 5;

// The order here is the order on the form. Moving a row across the fifth place also changes which
// fields stand above the date of birth.
const FieldRow Rows[] = {
    {&Msg::title, Single, Kind::Text, &UserProperties::title, &UserProperties::setTitle, nullptr, nullptr},
    {&Msg::first_name, Single, Kind::Text, &UserProperties::firstName, &UserProperties::setFirstName, nullptr, nullptr},
    {&Msg::last_name, Single, Kind::Text, &UserProperties::lastName, &UserProperties::setLastName, nullptr, nullptr},
    {&Msg::middle_name, Single, Kind::Text, &UserProperties::middleName, &UserProperties::setMiddleName, nullptr,
     nullptr},
    {&Msg::nickname, Single, Kind::Text, &UserProperties::nickname, &UserProperties::setNickname, nullptr, nullptr},
    {&Msg::job_title, Single, Kind::Text, &UserProperties::jobTitle, &UserProperties::setJobTitle, nullptr, nullptr},
    {&Msg::job_department, Single, Kind::Text, &UserProperties::jobDepartment, &UserProperties::setJobDepartment,
     nullptr, nullptr},
    {&Msg::job_description, Multi, Kind::Text, &UserProperties::jobDescription, &UserProperties::setJobDescription,
     nullptr, nullptr},
    {&Msg::phone_number, Single, Kind::List, nullptr, nullptr, &UserProperties::phoneNumbers,
     &UserProperties::setPhoneNumbers},
    {&Msg::email_address, Single, Kind::Email, nullptr, nullptr, &UserProperties::emailAddresses,
     &UserProperties::setEmailAddresses},
    {&Msg::social_network_profile, Single, Kind::List, nullptr, nullptr, &UserProperties::socialProfileUrls,
     &UserProperties::setSocialProfileUrls},
    {&Msg::postal_address, Multi, Kind::PostalList, nullptr, nullptr, &UserProperties::postalAddresses,
     &UserProperties::setPostalAddresses},
};

const QString ListSeparator = QStringLiteral(", ");
const QString PostalSeparator = QStringLiteral("\r\n\r\n");

// Drops the blank parts that doubled or trailing separators leave: "a, , b" split at ", " gives
// "a", "" and "b", and the result is "a" and "b".
QList<QString> trimmedNonEmpty(const QStringList &parts)
{
    QList<QString> result;
    for (const QString &part : parts) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            result.append(trimmed);
    }
    return result;
}

QString shownText(const FieldRow &row, const UserProperties &properties)
{
    switch (row.kind) {
    case Kind::Text:
        return (properties.*row.text)();
    case Kind::List:
        return (properties.*row.list)().join(ListSeparator);
    case Kind::PostalList:
        return (properties.*row.list)().join(PostalSeparator);
    case Kind::Email:
        // The further addresses aren't shown; store() and restore() keep them.
        return properties.emailAddress();
    }
    return QString();
}

// The member from an edited field's text.
void store(const FieldRow &row, const QString &text, UserProperties *properties)
{
    switch (row.kind) {
    case Kind::Text:
        (properties->*row.setText)(text.trimmed());
        return;
    case Kind::List:
        (properties->*row.setList)(trimmedNonEmpty(text.split(ListSeparator)));
        return;
    case Kind::PostalList: {
        // A line holding just spaces or tabs counts as empty too. "A\r\n \r\nB" is first
        // normalised to "A\n \nB" and then split into "A" and "B".
        static const QRegularExpression emptyLine(QStringLiteral("\\n[ \\t]*\\n"));
        QString normalized = text;
        // The pattern knows "\n" alone, so "\r\n" has to be replaced before the split; line breaks
        // within an edited address are stored as "\n".
        normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        (properties->*row.setList)(trimmedNonEmpty(normalized.split(emptyLine)));
        return;
    }
    case Kind::Email: {
        // Edits the first entry of the target's own list and leaves the rest in place.
        QList<QString> addresses = properties->emailAddresses();
        const QString address = text.trimmed();
        if (address.isEmpty()) {
            // Clearing the field removes the shown address, so the next one moves up: "a", "b"
            // becomes "b".
            if (!addresses.isEmpty())
                addresses.removeFirst();
        } else if (addresses.isEmpty()) {
            addresses.append(address);
        } else {
            addresses[0] = address;
        }
        properties->setEmailAddresses(addresses);
        return;
    }
    }
}

// The member as loaded.
void restore(const FieldRow &row, const UserProperties &loaded, UserProperties *properties)
{
    // The e-mail row takes the list branch, so its whole list is copied and not just the address
    // shown.
    if (row.kind == Kind::Text)
        (properties->*row.setText)((loaded.*row.text)());
    else
        (properties->*row.setList)((loaded.*row.list)());
}

} // namespace

UserProfileFieldsForm::UserProfileFieldsForm(QWidget *parent)
    : QWidget(parent)
{
    for (qsizetype i = 0; i < qsizetype(std::size(Rows)); ++i) {
        // The date widgets are created between the fifth and the sixth field because Qt's default
        // tab order follows the order of creation.
        if (i == RowsBeforeDate) {
            m_dateOfBirthCaption = new MLabel(this);
            m_dateOfBirthEdit = new MDateEdit(this);
        }
        auto *field = new MTextField(Rows[i].editorType, this);
        field->setLabelText(Rows[i].caption());
        m_textFields.append(field);
    }
    m_dateOfBirthCaption->setText(Msg::date_of_birth());
    m_dateOfBirthCaption->setTextContrastLevel(1);

    // Multi-line fields get the height of five text lines in the form's font.
    const int multiLineHeight = 5 * QFontMetrics(font()).height();
    for (qsizetype i = 0; i < m_textFields.size(); ++i) {
        if (Rows[i].editorType == Multi)
            m_textFields[i]->setFixedHeight(multiLineHeight);
    }
    m_dateOfBirthEdit->setDisplayFormat(QLocale::LongFormat);
    // The range is set once, here: in 2020 it would be 1870 to 2020.
    const int year = QDate::currentDate().year();
    m_dateOfBirthEdit->setYearRange(year - 150, year);

    // The watcher and the layout need all the controls, so both steps come last.
    connectControls();
    relayout();
}

UserProfileFieldsForm::~UserProfileFieldsForm() = default;

void UserProfileFieldsForm::connectControls()
{
    // One watcher, owned by the form, reports changes of the text fields and the date through the
    // single signal changed().
    auto *watcher = new UiControlChangeWatcher(this);
    for (qsizetype i = 0; i < m_textFields.size(); ++i) {
        if (i == RowsBeforeDate)
            watcher->watch(m_dateOfBirthEdit);
        watcher->watch(m_textFields[i]);
    }
    connect(watcher, &UiControlChangeWatcher::changed, this, &UserProfileFieldsForm::changed);
}

void UserProfileFieldsForm::relayout()
{
    // A widget takes a new layout only after the old one is gone. Deleting a layout leaves its
    // widgets alive, and on the first call there is none, which delete accepts.
    delete layout();
    // The spacings are computed anew from the form's current DPI on every call.
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(dpi.dipToLogicalY(10));
    layout->setContentsMargins(0, 0, dpi.dipToLogicalX(10), 0);
    layout->setAlignment(Qt::AlignTop);
    for (qsizetype i = 0; i < m_textFields.size(); ++i) {
        if (i == RowsBeforeDate) {
            // A box of its own without spacing keeps the caption directly above its date edit.
            auto *dateBox = new QVBoxLayout();
            dateBox->setSpacing(0);
            dateBox->addWidget(m_dateOfBirthCaption);
            dateBox->addWidget(m_dateOfBirthEdit);
            layout->addLayout(dateBox);
        }
        layout->addWidget(m_textFields[i]);
    }
    // Leaves 20 device-independent pixels below the last field, twice the normal spacing.
    layout->addSpacing(2 * layout->spacing());
}

void UserProfileFieldsForm::loadFrom(const UserProperties &userProperties)
{
    for (qsizetype i = 0; i < m_textFields.size(); ++i)
        m_textFields[i]->setText(shownText(Rows[i], userProperties));
    // An invalid date is shown as no date, the same form that saveTo() compares with.
    const QDate dateOfBirth = userProperties.dateOfBirth();
    m_dateOfBirthEdit->setDate(dateOfBirth.isValid() ? dateOfBirth : QDate());
    m_loaded = userProperties;
    m_isLoaded = true;
    // The texts are read back from the fields after setText(), so whatever a field changes in a
    // text while taking it doesn't count as an edit.
    m_loadedTexts.clear();
    for (const MTextField *field : std::as_const(m_textFields))
        m_loadedTexts.insert(field, field->text());
}

bool UserProfileFieldsForm::isUnedited(const MTextField *field) const
{
    // A text typed back to the loaded one counts as unedited. Before the first load the lookup
    // gives an empty string, so an empty field is unedited and a filled one edited.
    return field->text() == m_loadedTexts.value(field);
}

// Works with and without an earlier loadFrom(): without one, fields left empty don't touch the
// target.
void UserProfileFieldsForm::saveTo(UserProperties *userProperties) const
{
    for (qsizetype i = 0; i < m_textFields.size(); ++i) {
        const MTextField *field = m_textFields[i];
        if (!isUnedited(field))
            store(Rows[i], field->text(), userProperties);
        else if (m_isLoaded)
            restore(Rows[i], m_loaded, userProperties);
    }
    // Without a load, or with an invalid loaded date, the reference is the null date, so an empty
    // date edit counts as unchanged.
    const QDate loadedDate = m_isLoaded && m_loaded.dateOfBirth().isValid() ? m_loaded.dateOfBirth() : QDate();
    // A cleared date differs from a valid loaded one, so the null date is written and erases it.
    if (m_dateOfBirthEdit->date() != loadedDate)
        userProperties->setDateOfBirth(m_dateOfBirthEdit->date());
    else if (m_isLoaded)
        userProperties->setDateOfBirth(m_loaded.dateOfBirth());
}

void UserProfileFieldsForm::setReadOnly(bool isReadOnly)
{
    for (MTextField *field : std::as_const(m_textFields)) {
        field->setReadOnly(isReadOnly);
        // Read-only fields still take the focus by a click, but Tab passes over them; StrongFocus
        // brings both ways back.
        field->setFocusPolicy(isReadOnly ? Qt::ClickFocus : Qt::StrongFocus);
    }
    m_dateOfBirthEdit->setReadOnly(isReadOnly);
}
