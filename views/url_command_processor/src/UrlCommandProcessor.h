#pragma once

#include "UrlCommandUtils.h"

#include <QByteArray>
#include <QObject>
#include <QUrl>

class AppContext;

// Carries out the URL commands that reach the main window: each one gets a short-lived
// executor that deletes itself when done.
class UrlCommandProcessor : public QObject
{
    Q_OBJECT

public:
    // The application context becomes the parent.
    explicit UrlCommandProcessor(AppContext *appContext);

    // The question before a stored login is replaced or talk or video streaming is
    // switched on; by default a dialog over the main window.
    void setConfirm(const UrlCommandUtils::Confirm &confirm) { m_confirm = confirm; }

    void process(const QByteArray &encodedUrl);
    void processUrl(const QUrl &url);

    // The URL with the values of "pw" and "xpw" shown as "***".
    static QString sanitizedUrlForLog(const QUrl &url);

private:
    bool askUser(const QString &question) const;

    AppContext *m_appContext;
    UrlCommandUtils::Confirm m_confirm;
};
