#pragma once

#include <QDialog>
#include <QFutureWatcher>

class QPushButton;
class QTextBrowser;
class QUrl;

// Empties the cache folder on the user's command and logs each deletion; one run per
// dialog. The deletion runs off the GUI thread; the dialog cannot be closed meanwhile.
class ClearCacheDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ClearCacheDialog(const QString &cacheFolderPath);
    ~ClearCacheDialog() override;

    QString logHtml() const;
    bool isRunning() const { return m_isRunning; }

public slots:
    void clearCacheFolder();
    void reject() override;

private slots:
    void onAnchorClicked(const QUrl &url);
    void addLineToLog(const QString &html);
    void onDeletionFinished();

private:
    QString m_cacheFolderPath;
    QTextBrowser *m_logView;
    QPushButton *m_startButton;
    QPushButton *m_closeButton;
    QFutureWatcher<void> m_watcher;
    bool m_isRunning = false;
};
