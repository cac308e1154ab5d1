/*
 * Draws the decorations of a text field on a sibling widget, so that the supporting text takes no
 * room in the field's own layout. The overlay watches the field, its editor and the common parent
 * through an event filter: moves and resizes lead to adjustGeometry(), and focus changes fold or
 * unfold the support bar. The bar rebuilds its label on a change and signals later that its height
 * may differ, which makes the overlay measure itself again. Painting then works from the editor's
 * rectangle translated into the overlay.
 */
#include "widgets/text_field/impl/MTextFieldOverlay.h"

#include "color/ColorUtil.h"
#include "color/HslFilter.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "palette/MPalette.h"
#include "widgets/text_field/MTextField.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

#include <cmath>

MTextFieldSupportBar::MTextFieldSupportBar(QWidget *parent)
    : QWidget(parent)
{
}

void MTextFieldSupportBar::setSupportingText(const QString &text, const QColor &color)
{
    m_text = text;
    m_color = color;
    refresh();
}

void MTextFieldSupportBar::setCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    refresh();
}

QColor MTextFieldSupportBar::colorToUse() const
{
    MPalette *palette = MPalette::instance(this);
    if (!m_color.isValid())
        return palette->text(0);
    // Moves the given colour away from the background: 20 % lighter on a dark palette, darker on a
    // light one.
    return palette->isDark() ? m_color.lighter(120) : m_color.darker(120);
}

bool MTextFieldSupportBar::hasHeightForWidth() const
{
    return true;
}

int MTextFieldSupportBar::heightForWidth(int width) const
{
    // Without a layout, when the text is empty or the bar is collapsed, QWidget answers -1 and has
    // an invalid minimum size hint. The result is then 0, so the overlay adds no height.
    const int h = QWidget::heightForWidth(width);
    return h == -1 ? std::max(0, minimumSizeHint().height()) : h;
}

void MTextFieldSupportBar::refresh()
{
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    // A widget accepts one layout at a time, so the old one has to go before a new
    // QVBoxLayout(this) can be installed.
    delete layout();
    if (!m_text.isEmpty() && !m_collapsed) {
        const DpiInfo dpi(this);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(dpi.dipToLogicalX(3), 0, dpi.dipToLogicalX(3), dpi.dipToLogicalY(3));
        auto *label = new QLabel(this);
        label->setWordWrap(true);
        label->setTextFormat(Qt::RichText);
        // The label interprets rich text, so the message is escaped: a "<" in it appears as a
        // character and doesn't start a tag.
        label->setText(QStringLiteral("<span style=\"color: %1\">%2</span>")
                           .arg(colorToUse().name(), m_text.toHtmlEscaped()));
        layout->addWidget(label);
    }
    // Emitted from the event loop, once the caller has finished its own changes. With this as
    // context, a bar destroyed in the meantime emits nothing.
    QTimer::singleShot(0, this, [this] { emit heightForWidthChanged(); });
}

MTextFieldOverlay::MTextFieldOverlay(MTextField *field, QWidget *parent)
    : QWidget(parent)
    , m_field(field)
    , m_supportBar(new MTextFieldSupportBar(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    field->installEventFilter(this);
    if (parent)
        parent->installEventFilter(this);
    field->editor()->installEventFilter(this);
    connect(m_supportBar, &MTextFieldSupportBar::heightForWidthChanged, this, &MTextFieldOverlay::adjustGeometry);
}

void MTextFieldOverlay::releaseField()
{
    if (m_field) {
        m_field->removeEventFilter(this);
        m_field->editor()->removeEventFilter(this);
    }
    // With no field, adjustGeometry() returns at once, so events of the parent, whose filter stays
    // installed, do no harm until the deletion.
    m_field = nullptr;
    deleteLater();
}

void MTextFieldOverlay::setSupportingText(const QString &text, const QColor &color)
{
    m_supportBar->setSupportingText(text, color);
    if (color.isValid()) {
        MPalette *palette = MPalette::instance(this);
        const QColor background = palette->isDark() ? palette->bg(1) : palette->bg(0);
        QColor tint = color;
        // Alpha 64 of 255 leaves the tint about a quarter opaque over the palette background.
        tint.setAlpha(64);
        m_frameColor = ColorUtil::combineColors({background, tint});
    } else {
        // An invalid colour means no frame; paintEvent() tests for it.
        m_frameColor = QColor();
    }
    update();
}

void MTextFieldOverlay::setAsteriskDrawn(bool drawn)
{
    m_asteriskDrawn = drawn;
    update();
}

QRect MTextFieldOverlay::editorGeometryInParent() const
{
    if (!m_field || !parentWidget())
        return {};
    QWidget *editor = m_field->editor();
    // mapTo() needs the overlay's parent to be an ancestor of the editor.
    return QRect(editor->mapTo(parentWidget(), QPoint(0, 0)), editor->size());
}

QRect MTextFieldOverlay::editorGeometryInThisOverlay() const
{
    // Overlay and result share one parent, so subtracting the overlay's position is enough: an
    // editor at (50, 80) under an overlay at (48, 78) gives (2, 2).
    return editorGeometryInParent().translated(-pos());
}

void MTextFieldOverlay::adjustGeometry()
{
    if (!m_field)
        return;
    // Covers the editor, the supporting text below it and a margin of 2 dip around both. At scale
    // 1, an editor of 200 x 30 with 20 of text gives 200 x 50, then 204 x 54, and the bar occupies
    // y 34 to 53.
    QRect r = editorGeometryInParent();
    const int h = m_supportBar->heightForWidth(r.width());
    r.setHeight(r.height() + h);
    const DpiInfo dpi(this);
    r = r.marginsAdded(dpi.dipToLogical(QMargins(2, 2, 2, 2)));
    setGeometry(r);
    m_supportBar->setGeometry(0, height() - h, width(), h);
}

QImage MTextFieldOverlay::createAsteriskImage() const
{
    const qreal dpr = devicePixelRatioF();
    const QFontMetricsF metrics(m_field ? m_field->editor()->font() : font());
    // The side is the capital height in physical pixels: 9 at a ratio of 1.5 gives 13.5, rounded
    // to 14.
    const int c = static_cast<int>(std::lround(metrics.capHeight() * dpr));
    QImage image(c, c, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(Glyphs::asterisk().data());
    {
        // The inner block ends the painter before the filter changes the pixels of the same image.
        QPainter painter(&image);
        renderer.render(&painter);
    }
    const QColor color = MPalette::instance(this)->isDark() ? QColor(0xFF0000) : QColor(0xA00000);
    HslFilter(0, 0, 0, color).apply(&image);
    image.setDevicePixelRatio(dpr);
    return image;
}

bool MTextFieldOverlay::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (m_field && watched == m_field->editor() && (type == QEvent::FocusIn || type == QEvent::FocusOut)) {
        // Asks for the actual focus, so one line serves both FocusIn and FocusOut.
        m_supportBar->setCollapsed(!m_field->editor()->hasFocus());
        raise();
    } else if (type == QEvent::Move || type == QEvent::Resize) {
        adjustGeometry();
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

void MTextFieldOverlay::paintEvent(QPaintEvent *)
{
    const QRect e = editorGeometryInThisOverlay();
    const int w = width();
    QPainter painter(this);
    if (m_asteriskDrawn) {
        const QImage image = createAsteriskImage();
        const double s = image.width() / image.devicePixelRatio();
        // Centred on the editor's height, without the supporting text, and as far from the right
        // edge as from the top. With width 204, editor top 2 and height 30, and a size of 10, y is
        // 12 and x is 182.
        const int y = static_cast<int>((e.height() - s) * 0.5 + e.top());
        const int x = static_cast<int>(w - s - y);
        painter.drawImage(QPoint(x, y), image);
        // The asterisk takes precedence: while it is drawn, the frame is not.
        return;
    }
    if (!m_frameColor.isValid())
        return;
    const int left = e.left();
    // Four strips around the editor leave its own area unpainted. The last one reaches the bottom
    // of the overlay and so also lies behind the supporting text.
    painter.fillRect(QRect(0, 0, w, e.top()), m_frameColor);
    painter.fillRect(QRect(0, e.top(), left, e.height()), m_frameColor);
    painter.fillRect(QRect(w - left, e.top(), left, e.height()), m_frameColor);
    painter.fillRect(QRect(0, e.bottom() + 1, w, height() - e.bottom() - 1), m_frameColor);
}
