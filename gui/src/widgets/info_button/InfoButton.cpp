/*
 * Opens a help bubble when an information button is clicked and keeps it placed beside that
 * button. Each click builds a new InfoButtonOverlay as a child of the button's window; it sizes
 * itself once from the text, then follows moves and resizes through event filters. The bubble is
 * not kept by the button: it deletes itself after a press outside the text, a followed link or the
 * button's destruction.
 */
#include "widgets/info_button/InfoButton.h"

#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "image/PainterUtil.h"
#include "palette/MPalette.h"
#include "widgets/common/LinkOpener.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int EdgeDistanceInDip = 4;
constexpr int StartWidth = 1024;
constexpr int MaxTries = 70;

} // namespace

InfoButton::InfoButton(const QString &text, QWidget *parent)
    : MButton(parent)
    , m_text(text)
{
    setFocusPolicy(Qt::NoFocus);
    setIcon(Glyphs::information());
    setStyle(InfoButtonStyle::global());
    // Queued, so the bubble is built from the event loop after the button has finished handling
    // the click.
    connect(this, &MButton::clicked, this, &InfoButton::onClicked, Qt::QueuedConnection);
}

InfoButton::InfoButton(QWidget *parent)
    : InfoButton(QString(), parent)
{
}

void InfoButton::setText(const QString &text)
{
    if (text == m_text)
        return;
    // A bubble that is already open keeps the text it was built with.
    m_text = text;
    update();
}

void InfoButton::onClicked()
{
    setCursor(Qt::ArrowCursor);
    auto *bubble = new InfoButtonOverlay(this);
    bubble->updateGeometry();
    bubble->show();
    update();
}

InfoButtonOverlay::InfoButtonOverlay(InfoButton *button)
    : QWidget(button->window())
    , m_button(button)
{
    auto *label = new QLabel(this);
    label->setTextFormat(Qt::RichText);
    label->setText(button->text());
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Word wrap gives the label the height-for-width that sizeForAspectRatio requires.
    label->setWordWrap(true);
    connect(label, &QLabel::linkActivated, this, [this](const QString &link) {
        LinkOpener::open(link);
        deleteLater();
    });
    auto *column = new QVBoxLayout(this);
    column->addWidget(label);
    const QMargins m = column->contentsMargins();
    const QSize size = sizeForAspectRatio(2.0, label);
    // The search measures the label alone, so the layout's margins are added on top.
    setFixedSize(size.width() + m.left() + m.right(), size.height() + m.top() + m.bottom());
    connect(button, &QObject::destroyed, this, [this] {
        hide();
        deleteLater();
    });
    button->installEventFilter(this);
    button->window()->installEventFilter(this);
    // The application-wide filter is what sees presses on unrelated widgets, which the button and
    // window filters would miss.
    qApp->installEventFilter(this);
    // The bubble covers the button's upper left part, so the button is told that the pointer has
    // left it.
    QCoreApplication::postEvent(button, new QEvent(QEvent::Leave));
}

QSize InfoButtonOverlay::sizeForAspectRatio(qreal ratio, QWidget *widget)
{
    if (!widget->hasHeightForWidth()) {
        qCritical() << "The target must implement QWidget::hasHeightForWidth";
        return {-1, -1};
    }
    int width = StartWidth;
    double step = 0.1;
    QList<QSize> tried;
    // Ends when a size comes up a second time, since the search then gains nothing more, or at the
    // 70th attempt.
    for (int attempt = 1;; ++attempt) {
        const int h = widget->heightForWidth(width);
        if (h <= 0) {
            qCritical() << "Wrong QWidget::heightForWidth():" << h;
            return {-1, -1};
        }
        const QSize candidate(width, h);
        if (tried.contains(candidate) || attempt == MaxTries)
            return candidate;
        tried.append(candidate);
        // Too wide shrinks the width, otherwise it grows, by a step that loses 1% each round. With
        // a height of 20 at 1024 the ratio is 51.2, so the next width is 921, then 829 if the text
        // is still too wide.
        width = static_cast<int>(double(width) / h > ratio ? width * (1 - step) : width * (1 + step));
        step *= 0.99;
    }
}

void InfoButtonOverlay::updateGeometry()
{
    if (!m_button || !parentWidget())
        return;
    const QPoint b = m_button->mapTo(parentWidget(), QPoint(0, 0));
    const int minimum = DpiInfo(this).dipToLogicalX(EdgeDistanceInDip);
    // The bubble's right edge lies a third of the way into the button: with the button at 300, 20
    // wide, and a bubble 200 wide, x is 300 + 7 - 200 = 107. The minimum keeps the bubble from
    // leaving the window at the left or top.
    const int x = b.x() + static_cast<int>(std::lround(m_button->width() / 3.0)) - width();
    const int y = b.y() + static_cast<int>(std::lround(m_button->height() / 3.0)) - height();
    move(std::max(x, minimum), std::max(y, minimum));
}

void InfoButtonOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &palette = MPalette::instance(this)->qpalette();
    painter.fillRect(rect(), palette.color(QPalette::ToolTipBase));
    PainterUtil::drawOnePhysicalPixelEdges(palette.color(QPalette::ToolTipText), &painter);
}

void InfoButtonOverlay::mousePressEvent(QMouseEvent *event)
{
    // A press on the bare margin closes the bubble; one on the label does not.
    if (!childAt(event->position().toPoint()))
        deleteLater();
    else
        event->ignore();
}

bool InfoButtonOverlay::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        // One press can pass here several times, once per filter and receiver; repeated
        // deleteLater() calls are harmless.
        if (!rect().contains(mapFromGlobal(global)))
            deleteLater();
        break;
    }
    case QEvent::Move:
    case QEvent::Resize:
        // The application filter also reports the bubble's own moves, and reacting to those would
        // re-enter updateGeometry.
        if (watched != this)
            updateGeometry();
        break;
    default:
        break;
    }
    // Events are only observed, so the press that closes the bubble still reaches its target.
    return false;
}

InfoButtonStyle *InfoButtonStyle::global()
{
    static InfoButtonStyle style;
    return &style;
}
