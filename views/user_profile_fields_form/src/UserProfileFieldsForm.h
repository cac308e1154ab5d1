#pragma once

#include "UserProperties.h"

#include <QHash>
#include <QList>
#include <QWidget>

class MDateEdit;
class MLabel;
class MTextField;

// Shows and edits a user's personal and directory details. It only moves values between
// its controls and a UserProperties value; sending, permissions and checks are the
// caller's. Saving keeps what was not edited exactly as loaded.
class UserProfileFieldsForm : public QWidget
{
    Q_OBJECT

public:
    explicit UserProfileFieldsForm(QWidget *parent);
    ~UserProfileFieldsForm() override;

    void loadFrom(const UserProperties &userProperties);
    // Writes the controls into the value; the members without a control stay.
    void saveTo(UserProperties *userProperties) const;
    // Read-only fields can still be clicked into to select and copy.
    void setReadOnly(bool isReadOnly);

    // The text fields in the order of the form: title, first, last, middle name,
    // nickname, job title, department, description, phone numbers, e-mail address,
    // social profiles, postal addresses.
    const QList<MTextField *> &textFields() const { return m_textFields; }
    MDateEdit *dateOfBirthEdit() const { return m_dateOfBirthEdit; }
    MLabel *dateOfBirthCaption() const { return m_dateOfBirthCaption; }

signals:
    void changed();

private:
    void connectControls();
    void relayout();
    // The field shows what loadFrom put there.
    bool isUnedited(const MTextField *field) const;

    QList<MTextField *> m_textFields;
    MLabel *m_dateOfBirthCaption;
    MDateEdit *m_dateOfBirthEdit;
    UserProperties m_loaded;
    bool m_isLoaded = false;
    QHash<const MTextField *, QString> m_loadedTexts;
};
