#pragma once

#include <QWidget>

class MButton;
class UnsavedChangesGuard;
class ProfileManagerNeeds;

namespace profile_manager_impl {

class ProfileNameField;

// Creates a profile under a new name; one such dialog at a time.
class CreateProfileDialog : public QWidget
{
    Q_OBJECT

public:
    CreateProfileDialog(ProfileManagerNeeds *needs, QWidget *parent);

    static QString actionText();
    static void popup(ProfileManagerNeeds *needs, QWidget *host);

    ProfileNameField *nameField() const { return m_nameField; }
    MButton *createButton() const { return m_createButton; }

    QSize sizeHint() const override;

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void adjustControls();
    void onCreateProfileButtonClicked();

    ProfileNameField *m_nameField;
    MButton *m_createButton;
};

// Gives a profile a new name; one dialog per profile. Closing it after an edit asks
// whether to save.
class RenameProfileDialog : public QWidget
{
    Q_OBJECT

public:
    RenameProfileDialog(const QString &profileName, ProfileManagerNeeds *needs);

    static QString actionText();
    static void popup(const QString &profileName, ProfileManagerNeeds *needs, QWidget *host);

    ProfileNameField *nameField() const { return m_nameField; }
    MButton *renameButton() const { return m_renameButton; }

    QSize sizeHint() const override;

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void adjustControls();
    void saveAndClose();

    QString m_profileName;
    ProfileNameField *m_nameField;
    MButton *m_renameButton;
    UnsavedChangesGuard *m_guard;
};

} // namespace profile_manager_impl
