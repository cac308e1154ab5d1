#pragma once

#include <QWidget>

class InfoButton;
class MLabel;
class MLineEdit;
class ProfileManagerNeeds;

namespace profile_manager_impl {

class ProfileNameInputValidator;

// The labelled profile name editor of the create and rename dialogs. It validates the
// text on every change and shows the validator's message under the editor; an empty
// field is only marked as required. The information mark beside the caption explains
// the name: the host's description when creating, the name rule when renaming.
class ProfileNameField : public QWidget
{
    Q_OBJECT

public:
    enum Mode : int {
        Create = 0,
        Rename = 1,
    };

    ProfileNameField(Mode mode, ProfileManagerNeeds *needs, QWidget *parent);

    QString text() const;
    void setText(const QString &text);
    void selectAll();
    bool isTextValid() const;
    // Shows an error of the configuration store under the editor until the next edit.
    void setErrorText(const QString &text);

    MLineEdit *editor() const { return m_editor; }
    QString infoText() const;
    QString messageText() const;
    bool isRequiredMarkShown() const;

signals:
    void textChanged(const QString &text);
    void returnPressed();

private:
    void validate();

    MLabel *m_caption;
    InfoButton *m_info;
    MLineEdit *m_editor;
    MLabel *m_message;
    ProfileNameInputValidator *m_validator;
};

} // namespace profile_manager_impl
