#pragma once

#include <QWidget>

class MButton;
class QLabel;

namespace user_actions_impl {

class ImportUsersWizard;

// Why the file was not read; Back returns to the start page.
class ImportUsersJsonErrorPage : public QWidget
{
    Q_OBJECT

public:
    ImportUsersJsonErrorPage(const QString &errorText, ImportUsersWizard *wizard);

    QLabel *label() const { return m_label; }
    MButton *backButton() const { return m_backButton; }

private:
    QLabel *m_label;
    MButton *m_backButton;
};

} // namespace user_actions_impl
