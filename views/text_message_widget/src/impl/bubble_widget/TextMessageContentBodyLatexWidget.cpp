/*
 * Shows a message's text as a typeset formula, falling back to the base widget's plain text when
 * parsing fails. The shared state is m_renderer: parseLatexSource rebuilds it from the document,
 * the font size and the text colour, and the size and paint methods test it to choose between
 * formula and text. A new document parses directly, while a configuration change goes through
 * setFont and the resulting FontChange event.
 */
#include "impl/bubble_widget/TextMessageContentBodyLatexWidget.h"

#include "LaTeXParser.h"
#include "LatexRenderer.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigUpdatedEvent.h"
#include "config_sections/FontsAndUiScaleConfig.h"
#include "dpi/DpiInfo.h"
#include "impl/Util.h"

#include <QDebug>
#include <QEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextDocument>

namespace text_message_widget_impl {

TextMessageContentBodyLatexWidget::TextMessageContentBodyLatexWidget(TextMessageWidgetNeeds *needs, QWidget *parent)
    : TextMessageContentBodyWidget(TextDocumentWidgetType::Latex, needs, parent)
{
    updateFont();
    onDocumentUpdated();
    connect(ApplicationConfig::global(), &ApplicationConfig::configUpdated, this,
            &TextMessageContentBodyLatexWidget::onConfigUpdated);
}

TextMessageContentBodyLatexWidget::~TextMessageContentBodyLatexWidget() = default;

void TextMessageContentBodyLatexWidget::updateFont()
{
    setFont(Util::monospacedMessageFont(this));
}

void TextMessageContentBodyLatexWidget::onConfigUpdated(const ConfigUpdatedEvent &event)
{
    const ConfigSection *newSection =
        event.newConfigSections().findConfigSectionByClassName(FontsAndUiScaleConfig::ClassName);
    const ConfigSection *oldSection =
        event.oldConfigSections().findConfigSectionByClassName(FontsAndUiScaleConfig::ClassName);
    if (!newSection)
        return;
    // Parsing again is costly, so an update that leaves the font settings equal is ignored; a
    // missing old section counts as a change. The casts rely on the lookup by class name.
    if (!oldSection
        || static_cast<const FontsAndUiScaleConfig &>(*newSection) != static_cast<const FontsAndUiScaleConfig &>(*oldSection))
        updateFont();
}

QColor TextMessageContentBodyLatexWidget::getTextColor() const
{
    return textColor().isValid() ? textColor() : palette().color(QPalette::Text);
}

void TextMessageContentBodyLatexWidget::parseLatexSource()
{
    // Drops the old formula first, so a failed parse cannot leave it on show for the new source.
    m_renderer.reset();
    const QString source = document() ? document()->toPlainText() : QString();
    try {
        // QFont::pixelSize is -1 for a font sized in points, so the widget's font has to be set in
        // pixels.
        m_renderer.reset(LaTeXParser::parse(source, float(font().pixelSize()), getTextColor()));
    } catch (...) {
        m_renderer.reset();
        qWarning().noquote() << "Can't parse formula: " + source;
    }
    // Runs after failure too: going from formula to text changes both the picture and the size
    // hint.
    invalidatePaintCache();
    updateGeometry();
    update();
}

void TextMessageContentBodyLatexWidget::changeEvent(QEvent *event)
{
    TextMessageContentBodyWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        parseLatexSource();
}

void TextMessageContentBodyLatexWidget::onDocumentUpdated()
{
    // The document follows getDocumentTextWidth when it is next used.
    markTextWidthPending();
}

void TextMessageContentBodyLatexWidget::setDocument(QTextDocument *document)
{
    {
        const QSignalBlocker blocker(this);
        TextMessageContentBodyWidget::setDocument(document);
    }
    // Parsing comes before the signal, so listeners to documentChanged already get the size of the
    // new formula.
    parseLatexSource();
    onDocumentUpdated();
    emit documentChanged();
}

QSize TextMessageContentBodyLatexWidget::sizeHint() const
{
    if (!m_renderer)
        return TextMessageContentBodyWidget::sizeHint();
    // The margins include formulaOffset: of 6 by 10 dips, 2 lie left and above, leaving 4 on the
    // right and 8 below. A formula of 100 by 40 asks for 106 by 50 at one pixel per dip.
    return QSize(m_renderer->getWidth(), m_renderer->getHeight()) + DpiInfo(this).dipToLogicalSize(6, 10);
}

int TextMessageContentBodyLatexWidget::heightForWidth(int width) const
{
    if (!m_renderer)
        return TextMessageContentBodyWidget::heightForWidth(width);
    // The width plays no part because a formula is not wrapped; the margin matches the one in
    // sizeHint, so both give the same height.
    return m_renderer->getHeight() + DpiInfo(this).dipToLogicalY(10);
}

QPoint TextMessageContentBodyLatexWidget::formulaOffset() const
{
    const DpiInfo dpiInfo(this);
    return QPoint(dpiInfo.dipToLogicalX(2), dpiInfo.dipToLogicalY(2));
}

QPoint TextMessageContentBodyLatexWidget::mapToDoc(const QPoint &point) const
{
    // Subtracts exactly what mapFromDoc adds; the two must change together, or points would no
    // longer map back to where they came from.
    return TextMessageContentBodyWidget::mapToDoc(point) - formulaOffset();
}

QPoint TextMessageContentBodyLatexWidget::mapFromDoc(const QPoint &point) const
{
    return TextMessageContentBodyWidget::mapFromDoc(point) + formulaOffset();
}

QRect TextMessageContentBodyLatexWidget::lastLineGeometry() const
{
    return QRect(0, 0, width(), height());
}

void TextMessageContentBodyLatexWidget::drawContent(QPainter *painter) const
{
    if (!m_renderer) {
        // The source that did not parse, as text.
        TextMessageContentBodyWidget::drawContent(painter);
        return;
    }
    const QColor color = getTextColor();
    // Keeps the translation, pen and font from leaking into whatever is painted next with this
    // painter.
    painter->save();
    painter->setPen(color);
    painter->setFont(document()->defaultFont());
    painter->translate(mapFromDoc(QPoint(0, 0)));
    // The colour is set again at each paint, so a changed palette or text colour shows without
    // parsing anew.
    m_renderer->setTextColor(color);
    m_renderer->draw(painter);
    painter->restore();
}

} // namespace text_message_widget_impl
