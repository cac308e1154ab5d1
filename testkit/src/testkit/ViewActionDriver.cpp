/*
 * Operates the confirmation boxes, tool widgets and error dialogs of one profile from a test.
 * Construction hooks the request overlay to the profile's network and activates the window; the
 * waiting methods then run the event loop until a box or dialog turns up. Lookups go through the
 * main window's children or through tool widget keys carrying the profile name, which keeps
 * several profiles in one process apart. The profile must outlive the driver, whose destructor
 * still uses its window and name.
 */
#include "testkit/ViewActionDriver.h"

#include "InteractiveConfirmationBox.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "RequestWatcherOverlay.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "widgets/button/MAction.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/MLabel.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "testkit/EventLoopWait.h"
#include "testkit/ViewClientProfile.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTextDocument>

namespace testkit {

namespace {

// The error dialog is looked up by this string, so it has to match the name in the dialog's key;
// otherwise isResponseErrorShown() stays false and waitForResponseError() times out.
const QString ResponseErrorDialogName = QStringLiteral("request_watcher_overlay_impl::ResponseErrorDialog");

} // namespace

ViewActionDriver::ViewActionDriver(ViewClientProfile &profile) : m_profile(profile)
{
    ViewContext *context = profile.viewContext();
    // The view context is both the receiver and the captured object, so the connection ends with
    // the context and not with the driver. Watchers without a context, and those created before
    // login, get no overlay.
    QObject::connect(context->network(), &Network::requestWatcherCreated, context, [context](RequestWatcher *watcher) {
        if (watcher->context() && context->network()->isLoggedIn())
            RequestWatcherOverlay::start(context, watcher);
    });
    activate();
}

ViewActionDriver::~ViewActionDriver()
{
    const QString profileName = m_profile.profile()->profileName();
    for (ToolWidget *widget : m_profile.mainWindow()->findChildren<ToolWidget *>()) {
        if (widget->key().profileName() == profileName)
            delete widget;
    }
    // Tool widgets can also be windows without the main window as parent, which the search above
    // cannot find. The list is taken after the first deletions, so it holds none of the widgets
    // already deleted.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *toolWidget = qobject_cast<ToolWidget *>(widget);
        if (toolWidget && toolWidget->key().profileName() == profileName)
            delete toolWidget;
    }
    qDeleteAll(confirmationBoxes());
}

void ViewActionDriver::activate()
{
    QMainWindow *window = m_profile.mainWindow();
    window->show();
    // The platform's activation of another profile's window shown earlier may still be
    // queued: ask the platform as well, and check again once the queue has run.
    window->activateWindow();
    // After three failed attempts this returns without reporting it, so the window may still be
    // inactive.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QApplication::setActiveWindow(window);
        waitUntil([window] { return QApplication::activeWindow() == window; });
        processEventsFor(10);
        if (QApplication::activeWindow() == window)
            return;
    }
}

QList<InteractiveConfirmationBox *> ViewActionDriver::confirmationBoxes() const
{
    return m_profile.mainWindow()->findChildren<InteractiveConfirmationBox *>();
}

InteractiveConfirmationBox *ViewActionDriver::waitForConfirmationBox(int timeoutMs) const
{
    waitUntil([this] { return !confirmationBoxes().isEmpty(); }, timeoutMs);
    // The list is read again instead of using the wait's result, so a timeout simply yields null.
    const QList<InteractiveConfirmationBox *> boxes = confirmationBoxes();
    return boxes.isEmpty() ? nullptr : boxes.last();
}

bool ViewActionDriver::confirm(InteractiveConfirmationBox *box)
{
    if (!box)
        return false;
    // Boxes refresh their Yes on the turn after they open.
    processEventsFor(1);
    // The box is ticked before Yes is examined, because Yes may depend on it. isHidden() tells
    // whether the check box itself was hidden, regardless of whether its parents are on screen.
    if (!box->body()->preConfirmationCheckBox()->isHidden())
        box->body()->preConfirmationCheckBox()->setChecked(true);
    if (!box->yesAction()->isEnabled())
        return false;
    box->yesAction()->trigger();
    return true;
}

QString ViewActionDriver::titleOf(const InteractiveConfirmationBox *box)
{
    // The first label of the box outside its body.
    for (const MLabel *label : box->findChildren<MLabel *>()) {
        if (!box->body()->isAncestorOf(label))
            return label->text();
    }
    return QString();
}

QString ViewActionDriver::plainTextOf(const InteractiveConfirmationBox *box)
{
    const QLabel *label = box->body()->textLabel();
    if (label->textFormat() == Qt::PlainText)
        return label->text();
    // Text in any other format is parsed as HTML, so "Delete <b>x</b>?" comes back as "Delete x?".
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

ToolWidget *ViewActionDriver::toolWidget(const QString &toolWidgetName) const
{
    return ToolWidget::find(ToolWidgetKey(toolWidgetName, m_profile.profile()->profileName()));
}

ToolWidget *ViewActionDriver::toolWidget(const QString &toolWidgetName, qint64 id) const
{
    return ToolWidget::find(ToolWidgetKey(toolWidgetName, m_profile.profile()->profileName(), id));
}

bool ViewActionDriver::isResponseErrorShown() const
{
    return toolWidget(ResponseErrorDialogName) != nullptr;
}

QString ViewActionDriver::waitForResponseError(int timeoutMs)
{
    if (!waitUntil([this] { return isResponseErrorShown(); }, timeoutMs))
        return QString();
    ToolWidget *dialog = toolWidget(ResponseErrorDialogName);
    const QLabel *label = dialog->dialogWidget()->findChild<QLabel *>();
    QTextDocument document;
    document.setHtml(label ? label->text() : QString());
    // The text is already copied into the document, so the dialog can go. Removing it lets a later
    // call wait for a new error instead of finding this one again.
    delete dialog;
    return document.toPlainText();
}

} // namespace testkit
