#pragma once

#include "user/import_users/UserToImport.h"

#include <QWidget>

class MButton;
class QLabel;
class SelectExistingFileField;

namespace user_actions_impl {

class ImportUsersWizard;

// The file to import. Next reads it on the thread pool while the page waits, then shows
// the sending page or the error page.
class ImportUsersStartPage : public QWidget
{
    Q_OBJECT

public:
    explicit ImportUsersStartPage(ImportUsersWizard *wizard);

    SelectExistingFileField *fileField() const { return m_fileField; }
    MButton *nextButton() const { return m_nextButton; }
    bool isReading() const { return m_isReading; }

public slots:
    void adjustControls();
    void onImportButtonClicked();

private:
    ImportUsersWizard *m_wizard;
    QLabel *m_descriptionLabel;
    SelectExistingFileField *m_fileField;
    QLabel *m_busyLabel;
    MButton *m_nextButton;
    bool m_isReading = false;
};

} // namespace user_actions_impl
