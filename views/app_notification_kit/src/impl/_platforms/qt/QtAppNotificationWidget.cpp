/*
 * Builds one notification popup and turns clicks on it into calls to the process-wide notification
 * manager. The constructor does the work up front: it converts icon, title and message into a
 * ready pixmap and text already cut to fit, lays them out and freezes the size. Popups made
 * without a parent share one hidden top-level widget, which is rebuilt on demand. Fading is left
 * to the manager, for the close button as for a click on the body.
 */
#include "impl/_platforms/qt/QtAppNotificationWidget.h"

#include "impl/_platforms/qt/CloseButton.h"
#include "impl/_platforms/qt/QtAppNotificationManagerImpl.h"
#include "palette/MPalette.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QWindow>

namespace app_notification_kit_impl {

namespace {

// QPointer turns null by itself when the widget is destroyed, whoever deletes it; that is how
// globalParentWidget() knows it must build a new one.
QPointer<QWidget> &globalParent()
{
    static QPointer<QWidget> parent;
    return parent;
}

} // namespace

QtAppNotificationWidget::QtAppNotificationWidget(const AppNotification &notification, QWidget *parent)
    : QWidget(parent ? parent : globalParentWidget(), createWindowFlags())
    , m_activationUrl(notification.activationUrl())
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(notification.title());
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    MPalette *mpalette = MPalette::instance(this);
    setPalette(mpalette->qpalette());
    // The popup is the context object, so the connection ends with it and the lambda cannot run on
    // a deleted widget.
    connect(mpalette, &MPalette::changed, this, [this] { setPalette(MPalette::instance(this)->qpalette()); });

    m_iconLabel = new QLabel(this);
    m_iconLabel->setFixedSize(IconSide, IconSide);
    m_iconLabel->setPixmap(makeNotificationIcon(notification));
    // The labels let the mouse through, so a release over them arrives in the popup's own
    // mouseReleaseEvent().
    m_iconLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_closeButton = new CloseButton(this);
    m_closeButton->setFixedSize(20, 20);
    m_closeButton->setAttribute(Qt::WA_Hover);
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->setCursor(Qt::PointingHandCursor);
    m_closeButton->setAccessibleName(QStringLiteral("Close"));
    connect(m_closeButton, &QAbstractButton::clicked, this,
            [this] { QtAppNotificationManager::global().fadeNotification(this); });

    m_titleLabel = new QLabel(this);
    QFont titleFont = font();
    titleFont.setWeight(QFont::Bold);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setTextFormat(Qt::PlainText);
    // TitleWidth is what the row leaves: 360 minus 24 of margins, 56 of icon and 10 of spacing is
    // 270, the MessageWidth; less 20 for the button and 6 of spacing it is 244. Changing one of
    // these numbers means adjusting the others.
    m_titleLabel->setText(
        QFontMetrics(titleFont).elidedText(notification.title().simplified(), Qt::ElideRight, TitleWidth));
    m_titleLabel->setAccessibleName(notification.title());
    m_titleLabel->setForegroundRole(QPalette::Text);
    m_titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    QString body = notification.message();
    // A subtitle of blanks alone is dropped; any other uses up part of the four message lines.
    if (!notification.subtitle().trimmed().isEmpty())
        body = notification.subtitle() + QLatin1Char('\n') + body;
    m_messageLabel = new QLabel(this);
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setText(makeMessageText(body, m_messageLabel->font(), MessageWidth));
    m_messageLabel->setAccessibleName(body);
    m_messageLabel->setForegroundRole(QPalette::Text);
    m_messageLabel->setFixedWidth(MessageWidth);
    m_messageLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->setSpacing(10);
    outer->addWidget(m_iconLabel, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    outer->addLayout(column, 1);
    outer->setAlignment(column, Qt::AlignTop);
    auto *titleRow = new QHBoxLayout();
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(6);
    titleRow->addWidget(m_titleLabel, 1);
    titleRow->addWidget(m_closeButton, 0);
    column->addLayout(titleRow);
    column->addWidget(m_messageLabel);

    setFixedSize(Width, outer->sizeHint().height());
}

Qt::WindowFlags QtAppNotificationWidget::createWindowFlags()
{
    Qt::WindowFlags flags =
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
    if (qgetenv("XDG_CURRENT_DESKTOP") == "KDE")
        flags |= Qt::BypassWindowManagerHint;
    return flags;
}

QWidget *QtAppNotificationWidget::globalParentWidget()
{
    QPointer<QWidget> &parent = globalParent();
    if (!parent) {
        parent = new QWidget();
        if (QCoreApplication::instance()) {
            if (QScreen *screen = QGuiApplication::primaryScreen())
                parent->setScreen(screen);
        }
    }
    return parent;
}

void QtAppNotificationWidget::deleteGlobalParentWidget()
{
    // Popups that are still children of this widget are deleted with it. A second call deletes
    // null, which does nothing.
    delete globalParent().data();
}

QPixmap QtAppNotificationWidget::makeNotificationIcon(const AppNotification &notification) const
{
    const qreal ratio = devicePixelRatioF();
    // At a ratio of 1.5 the image is scaled to 84 by 84 pixels and still measures 56 by 56 in the
    // layout. An oblong icon is stretched to the square.
    const int side = qRound(IconSide * ratio);
    if (!notification.icon().isNull()) {
        QPixmap pixmap = QPixmap::fromImage(
            notification.icon().scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(ratio);
        return pixmap;
    }
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    return icon.pixmap(QSize(IconSide, IconSide), ratio);
}

QString QtAppNotificationWidget::makeMessageText(const QString &text, const QFont &font, int width)
{
    static const QChar LineSeparator(0x2028);
    QString prepared = text;
    // The pairs go first; otherwise the next replacement would turn one \r\n into two breaks.
    prepared.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    prepared.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // QTextLayout starts a new line at U+2028, but not at a newline character.
    prepared.replace(QLatin1Char('\n'), LineSeparator);

    QTextLayout layout(prepared, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    const QFontMetrics metrics(font);
    while (lines.size() < MaxMessageLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The last allowed line takes all the text that is left, with its breaks turned into
        // spaces, and is elided only if too wide. Five short lines a to e give a, b, c and "d e".
        if (lines.size() == MaxMessageLines - 1) {
            QString rest = prepared.mid(line.textStart());
            rest.replace(LineSeparator, QLatin1Char(' '));
            lines.append(metrics.elidedText(rest, Qt::ElideRight, width));
            break;
        }
        QString part = prepared.mid(line.textStart(), line.textLength());
        part.replace(LineSeparator, QLatin1Char(' '));
        lines.append(part);
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

void QtAppNotificationWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    QColor frame = palette().color(QPalette::Text);
    frame.setAlphaF(0.16);
    painter.setPen(QPen(frame, 1));
    painter.setBrush(Qt::NoBrush);
    // A one pixel pen paints one pixel beyond the rectangle's size, so without the minus one the
    // right and bottom edges would fall outside the widget.
    painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
}

void QtAppNotificationWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The URL member is read after this call, so fadeNotification() must not delete the popup
    // before it returns.
    QtAppNotificationManager::global().fadeNotification(this);
    if (m_activationUrl.isValid() && !m_activationUrl.isEmpty())
        QDesktopServices::openUrl(m_activationUrl);
}

} // namespace app_notification_kit_impl
