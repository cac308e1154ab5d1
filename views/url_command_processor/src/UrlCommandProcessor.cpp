/*
 * Turns an incoming URL into a typed command and hands it to the executor for that type. The raw
 * bytes are parsed first, then a masked text is made for the log, and the query decides the
 * command. Login and self-registration also get a callback through which they can ask the user;
 * activation gets none.
 */
#include "UrlCommandProcessor.h"

#include "AppContext.h"
#include "impl/ActivateUrlCommandExecutor.h"
#include "impl/LoginUrlCommandExecutor.h"
#include "impl/Msg.h"
#include "impl/SelfRegistrationUrlCommandExecutor.h"

#include <QDebug>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

using namespace url_command_processor_impl;

UrlCommandProcessor::UrlCommandProcessor(AppContext *appContext)
    : QObject(appContext)
    , m_appContext(appContext)
{
}

// Works on a copy. Repeated keys collapse into one masked item at the end: "pw=a&x=1&pw=b" becomes
// "x=1&pw=***". A key that is absent isn't added.
QString UrlCommandProcessor::sanitizedUrlForLog(const QUrl &url)
{
    QUrl copy = url;
    QUrlQuery query(copy);
    for (const QString &key : {QStringLiteral("pw"), QStringLiteral("xpw")}) {
        if (!query.hasQueryItem(key))
            continue;
        query.removeAllQueryItems(key);
        query.addQueryItem(key, QStringLiteral("***"));
    }
    copy.setQuery(query);
    return copy.toString();
}

void UrlCommandProcessor::process(const QByteArray &encodedUrl)
{
    processUrl(QUrl::fromEncoded(encodedUrl, QUrl::TolerantMode));
}

// A callback from setConfirm replaces the dialog entirely. In the dialog, No is the default
// button, so pressing Enter changes nothing.
bool UrlCommandProcessor::askUser(const QString &question) const
{
    if (m_confirm)
        return m_confirm(question);
    QWidget *parent = m_appContext->mainWindow();
    return QMessageBox::question(parent, Msg::confirmTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
        == QMessageBox::Yes;
}

void UrlCommandProcessor::processUrl(const QUrl &url)
{
    const QString logText = sanitizedUrlForLog(url);
    qDebug().noquote() << "Processing URL command:" << logText;
    const QSharedPointer<UrlCommand> command = UrlCommand::fromUrlQuery(QUrlQuery(url));
    if (!command || command->isNull()) {
        qWarning().noquote() << "Unsupported URL command:" << logText;
        return;
    }
    // An executor may ask after this object is gone. The QPointer is null by then and the answer
    // is no.
    QPointer<const UrlCommandProcessor> self = this;
    const UrlCommandUtils::Confirm confirm = [self](const QString &question) {
        return self && self->askUser(question);
    };
    // The static casts below check nothing, so each type value must belong to exactly the command
    // class named in its case.
    switch (command->type().value()) {
    case UrlCommandType::Login:
        (new LoginUrlCommandExecutor(m_appContext, *command.staticCast<LoginUrlCommand>(), confirm))->execute();
        break;
    case UrlCommandType::SelfRegistration:
        (new SelfRegistrationUrlCommandExecutor(m_appContext, *command.staticCast<SelfRegistrationUrlCommand>(),
                                                confirm))
            ->execute();
        break;
    case UrlCommandType::Activate:
        (new ActivateUrlCommandExecutor(m_appContext, *command.staticCast<ActivateUrlCommand>()))->execute();
        break;
    default:
        qWarning().noquote() << "Unknown command: " + logText;
        break;
    }
}
