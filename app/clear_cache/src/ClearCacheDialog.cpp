/*
 * Runs one cache deletion on a worker thread and shows its progress in a log view.
 * clearCacheFolder disables both buttons and starts the run; each line the worker produces is
 * posted to the GUI thread, where addLineToLog shows it. When the future finishes,
 * onDeletionFinished posts the end of the run behind those lines, and only then can the dialog be
 * closed. The start button stays disabled for good.
 */
#include "ClearCacheDialog.h"

#include "CacheFolderDeleter.h"
#include "impl/Msg.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

ClearCacheDialog::ClearCacheDialog(const QString &cacheFolderPath)
    : QDialog(nullptr)
    , m_cacheFolderPath(cacheFolderPath)
    , m_logView(new QTextBrowser(this))
    , m_startButton(new QPushButton(QStringLiteral("Start"), this))
    , m_closeButton(new QPushButton(QStringLiteral("Close"), this))
{
    setWindowTitle(QStringLiteral("Clearing cache"));
    setMinimumSize(640, 480);
    m_logView->setReadOnly(true);
    // With link opening off, the view does not navigate by itself; a click only emits
    // anchorClicked, and onAnchorClicked decides what to open.
    m_logView->setOpenLinks(false);
    m_logView->setOpenExternalLinks(false);

    auto *instruction = new QLabel(clear_cache_impl::Msg::clear_cache_instruction(), this);
    instruction->setTextFormat(Qt::RichText);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(instruction);
    layout->addWidget(m_logView);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_startButton);
    buttons->addWidget(m_closeButton);
    layout->addLayout(buttons);

    connect(m_startButton, &QPushButton::clicked, this, &ClearCacheDialog::clearCacheFolder);
    connect(m_closeButton, &QPushButton::clicked, this, &ClearCacheDialog::reject);
    connect(m_logView, &QTextBrowser::anchorClicked, this, &ClearCacheDialog::onAnchorClicked);
    connect(&m_watcher, &QFutureWatcher<void>::finished, this, &ClearCacheDialog::onDeletionFinished);
}

ClearCacheDialog::~ClearCacheDialog()
{
    // Blocks until the worker has ended, because its callback still posts to this dialog. Lines
    // not yet delivered are dropped together with their receiver.
    m_watcher.waitForFinished();
}

QString ClearCacheDialog::logHtml() const
{
    return m_logView->toHtml();
}

void ClearCacheDialog::clearCacheFolder()
{
    // After a run m_isRunning is false again, so the disabled start button is what refuses a
    // second one.
    if (m_isRunning || !m_startButton->isEnabled())
        return;
    m_isRunning = true;
    m_startButton->setEnabled(false);
    m_closeButton->setEnabled(false);
    addLineToLog(CacheFolderDeleter::startLine());

    // Lines travel back queued, so they are all logged before the end is.
    QPointer<ClearCacheDialog> self(this);
    // Copied, so that the worker does not read a member of the dialog from its own thread.
    const QString folder = m_cacheFolderPath;
    m_watcher.setFuture(QtConcurrent::run([self, folder] {
        CacheFolderDeleter::recursiveDelete(folder, [self](const QString &line) {
            QMetaObject::invokeMethod(
                self, [self, line] { self->addLineToLog(line); }, Qt::QueuedConnection);
        });
    }));
}

void ClearCacheDialog::onDeletionFinished()
{
    // After the lines queued by the run.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_isRunning = false;
            m_closeButton->setEnabled(true);
        },
        Qt::QueuedConnection);
}

// Escape and the window's own close button come here as well, so disabling the Close button alone
// would not keep the dialog open during a run.
void ClearCacheDialog::reject()
{
    if (m_isRunning)
        return;
    QDialog::reject();
}

void ClearCacheDialog::addLineToLog(const QString &html)
{
    m_logView->insertHtml(html + QStringLiteral("<br>"));
}

void ClearCacheDialog::onAnchorClicked(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}
