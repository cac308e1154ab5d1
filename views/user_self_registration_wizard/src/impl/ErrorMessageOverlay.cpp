/*
 * Lays a rich text message with an OK button over a parent widget. The constructor does the whole
 * set-up: it fills the label, watches the parent's events, takes the parent's size, shows itself
 * and takes the focus. After that the parent's resizes keep it fitted, and OK schedules its
 * deletion.
 */
#include "impl/ErrorMessageOverlay.h"

#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "palette/MPalette.h"
#include "widgets/button/MButton.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTextDocument>
#include <QVBoxLayout>

namespace user_self_registration_wizard_impl {

ErrorMessageOverlay::ErrorMessageOverlay(const QString &richText, QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_okButton(new MButton(TrCommon::ok(), this))
{
    m_label->setTextFormat(Qt::RichText);
    m_label->setWordWrap(true);
    m_label->setText(richText);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, MPalette::instance(this)->text(0));
    m_label->setPalette(palette);

    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogical(QMargins(12, 12, 12, 12)));
    layout->setSpacing(dpi.dipToLogicalY(8));
    layout->addWidget(m_label);
    layout->addStretch(1);
    layout->addWidget(m_okButton, 0, Qt::AlignHCenter);

    // Deletion is deferred because the button, a child, is still emitting its signal. Disabling it
    // keeps a second click from arriving before then.
    connect(m_okButton, &MButton::clicked, this, [this] {
        m_okButton->setEnabled(false);
        deleteLater();
    });
    // No layout of the parent manages the overlay, so the parent's resizes have to be watched.
    if (parent)
        parent->installEventFilter(this);
    adjustGeometry();
    show();
    raise();
    m_okButton->setFocus();
}

QString ErrorMessageOverlay::fromPlainText(const QString &text)
{
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

void ErrorMessageOverlay::adjustGeometry()
{
    if (QWidget *parent = parentWidget())
        setGeometry(QRect(QPoint(0, 0), parent->size()));
}

bool ErrorMessageOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        adjustGeometry();
    return QWidget::eventFilter(watched, event);
}

void ErrorMessageOverlay::paintEvent(QPaintEvent *)
{
    // Without this fill the page below would show through.
    QPainter painter(this);
    painter.fillRect(rect(), MPalette::instance(this)->bg(0));
}

} // namespace user_self_registration_wizard_impl
