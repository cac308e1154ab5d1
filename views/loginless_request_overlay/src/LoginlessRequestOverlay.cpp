/*
 * Runs one request through a sender while a widget lies over the parent and shows the state of it.
 * The constructor starts the sender and builds the spinner view; onFinished() then either passes a
 * response on and schedules deletion, or swaps in the error view, whose button does the same
 * later. Both views are built on an emptied widget and end in adjustGeometry(), which the event
 * filter repeats when the parent is resized.
 */
#include "LoginlessRequestOverlay.h"

#include "LoginlessRequestSender.h"
#include "core/Request.h"
#include "core/Response.h"
#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "internationalization/TrCommon.h"
#include "palette/MPalette.h"
#include "widgets/animated_indicators/ProgressSpinner.h"
#include "widgets/button/MButton.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using loginless_request_overlay_impl::Msg;

LoginlessRequestOverlay::LoginlessRequestOverlay(const client_server_protocol::Request &request,
                                                 const HostPort &hostPort, const ProxySettings &proxySettings,
                                                 QWidget *parent)
    : QWidget(parent)
{
    auto *sender = new LoginlessRequestSender(request, hostPort, proxySettings, this);
    // Connected before the start, so that no result can be missed.
    connect(sender, &LoginlessRequestSender::finished, this, &LoginlessRequestOverlay::onFinished);
    sender->startAndDeleteLater();
    if (parent)
        parent->installEventFilter(this);
    buildProgressView();
    show();
}

LoginlessRequestOverlay::~LoginlessRequestOverlay() = default;

void LoginlessRequestOverlay::onFinished(const client_server_protocol::Response *response, const QString &errorText)
{
    if (response) {
        emit finished(response, errorText);
        // Deferred, because this normally runs inside a signal of the sender, which is a child of
        // this widget.
        deleteLater();
        return;
    }
    buildErrorView(errorText);
}

void LoginlessRequestOverlay::clearView()
{
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    // A widget that still has a layout does not accept another one, so the old one must go before
    // the next view is built.
    delete layout();
}

void LoginlessRequestOverlay::buildProgressView()
{
    // Black with alpha 0x80, 128 of 255, so the parent shows through dimmed.
    m_backgroundColor = QColor::fromRgba(0x80000000);
    clearView();
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    auto *spinner = new ProgressSpinner(this);
    spinner->setFixedSize(dpi.dipToLogical(QSize(40, 40)));
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    adjustGeometry();
}

void LoginlessRequestOverlay::buildErrorView(const QString &errorText)
{
    m_backgroundColor = MPalette::instance(this)->bg(0);
    clearView();
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(this);
    label->setTextFormat(Qt::RichText);
    label->setOpenExternalLinks(false);
    label->setWordWrap(true);
    // The label reads rich text, so the error is escaped and any markup in it appears as typed.
    label->setText(Msg::cannot_connect_to_the_server().arg(QStringLiteral("<p><b>") + errorText.toHtmlEscaped()
                                                           + QStringLiteral("</b></p>")));
    layout->addWidget(label);
    auto *okButton = new MButton(TrCommon::ok(), this);
    layout->addWidget(okButton, 0, Qt::AlignHCenter);
    connect(okButton, &MButton::clicked, this, [this, okButton, errorText] {
        okButton->setEnabled(false); // once, however fast the clicks come
        emit finished(nullptr, errorText);
        deleteLater();
    });
    adjustGeometry();
}

void LoginlessRequestOverlay::adjustGeometry()
{
    QWidget *parent = parentWidget();
    if (!parent) {
        qCritical() << "No parent widget";
        return;
    }
    setGeometry(QRect(QPoint(0, 0), parent->size()));
    update();
}

bool LoginlessRequestOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        adjustGeometry();
    // The parent still handles its resize event, as the filter only listens.
    return QWidget::eventFilter(watched, event);
}

void LoginlessRequestOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
}
