/*
 * Lets the user choose a JSON file and reads it without blocking the window. Next stores the path
 * in the wizard, sets m_isReading and starts the reader on a pool thread; the finished handler
 * clears the flag and moves on to the next page. The state of the controls is derived from that
 * flag and the field's text in adjustControls, which has to run after a change of either.
 */
#include "impl/import_users/ImportUsersStartPage.h"

#include "impl/import_users/ImportUsersJsonErrorPage.h"
#include "impl/import_users/ImportUsersJsonFileReader.h"
#include "impl/import_users/ImportUsersSendingPage.h"
#include "impl/import_users/ImportUsersWizard.h"

#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"
#include "widgets/text_field/SelectExistingFileField.h"

#include <QFutureWatcher>
#include <QLabel>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace user_actions_impl {

namespace {

constexpr int SpacingInDip = 16;
constexpr int GapInDip = 10;

// Carries the outcome of one read from the pool thread to the GUI thread. The flag ok tells which
// of the other two fields to use.
struct ReadResult
{
    bool ok = false;
    QList<UserToImport> users;
    QString errorText;
};

} // namespace

ImportUsersStartPage::ImportUsersStartPage(ImportUsersWizard *wizard)
    : QWidget(wizard)
    , m_wizard(wizard)
    , m_descriptionLabel(new QLabel(QStringLiteral("Here you can create users in bulk from a text file in JSON-format. "
                                                   "Typically, this feature is used when you need to import users from "
                                                   "another source."),
                                    this))
    , m_fileField(new SelectExistingFileField(this))
    , m_busyLabel(new QLabel(QStringLiteral("Reading the file..."), this))
    , m_nextButton(new MButton(TrCommon::next(), this))
{
    setWindowTitle(QStringLiteral("Import Users"));
    m_descriptionLabel->setWordWrap(true);
    m_fileField->setLabelText(QStringLiteral("JSON file path"));
    // Empty on the first visit; after Back it is the path chosen before.
    m_fileField->setText(wizard->filePath());
    m_busyLabel->hide();
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(dpi.dipToLogicalY(SpacingInDip));
    const int margin = dpi.dipToLogicalX(SpacingInDip);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(m_descriptionLabel);
    layout->addWidget(m_fileField);
    layout->addSpacing(dpi.dipToLogicalY(GapInDip));
    layout->addWidget(m_busyLabel);
    layout->addWidget(m_nextButton, 0, Qt::AlignRight);
    layout->addStretch(1);
    connect(m_fileField, &MTextField::textChanged, this, &ImportUsersStartPage::adjustControls);
    connect(m_nextButton, &MButton::clicked, this, &ImportUsersStartPage::onImportButtonClicked);
    // The text was set before textChanged was connected, so the first state of the controls has to
    // be set here.
    adjustControls();
}

void ImportUsersStartPage::adjustControls()
{
    // Locked during the read, so the path shown remains the one being read.
    m_fileField->setEnabled(!m_isReading);
    m_nextButton->setEnabled(!m_isReading && m_fileField->isTextValid());
    m_busyLabel->setVisible(m_isReading);
}

void ImportUsersStartPage::onImportButtonClicked()
{
    // The slot is public, so the disabled button is not the only guard: a second read would lead
    // to a second page change.
    if (m_isReading)
        return;
    const QString filePath = m_fileField->text();
    m_wizard->setFilePath(filePath);
    m_isReading = true;
    adjustControls();
    // The file may be large or on a slow disk: it is read and parsed off the GUI thread.
    auto *watcher = new QFutureWatcher<ReadResult>(this);
    // Connected before setFuture, so that a read that ends at once is not missed. With this page
    // as context, the handler runs in the page's thread and is dropped if the page is destroyed
    // first.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        // Deferred because the watcher is still emitting its signal, and its result is read on the
        // next line.
        watcher->deleteLater();
        const ReadResult result = watcher->result();
        m_isReading = false;
        adjustControls();
        if (result.ok)
            m_wizard->setCurrentPage(new ImportUsersSendingPage(result.users, m_wizard));
        else
            m_wizard->setCurrentPage(new ImportUsersJsonErrorPage(result.errorText, m_wizard));
    });
    // The job captures a copy of the path and not the page, so it can run to its end even if the
    // page is gone by then.
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [filePath] {
        ReadResult result;
        result.ok = ImportUsersJsonFileReader::read(filePath, &result.users, &result.errorText);
        return result;
    }));
}

} // namespace user_actions_impl
