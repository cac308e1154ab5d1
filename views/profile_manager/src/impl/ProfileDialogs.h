#pragma once

#include <QWidget>

class QGridLayout;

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

    // The gap between the name field and the Create button, and the margin kept under the
    // field's message when it needs more.
    static constexpr int MessageGapDip = 16;
    static constexpr int MessageMarginDip = 6;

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
    // Keeps the room below the name field at least as tall as its message, and the
    // window tall enough for it, so that the message never covers the Create button.
    void makeRoomForTheMessage();

    ProfileNameField *m_nameField;
    MButton *m_createButton;
    QGridLayout *m_layout;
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
