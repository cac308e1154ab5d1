/*
 * Configures a borrowed QTextLayout in the constructor and fills it with positioned lines in
 * layout(). Text and font must already be set on it when layout() runs, because both are read from
 * there.
 */
#include "widgets/label/impl/MLabelTextLayouter.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QTextOption>

namespace mlabel_impl {

MLabelTextLayouter::MLabelTextLayouter(QTextLayout *layout, bool multilineEnabled, bool wordWrapEnabled,
                                       int maxLinesCount, int lineWidth,
                                       const QList<QTextLayout::FormatRange> &formats)
    : m_layout(layout)
    , m_multiline(multilineEnabled)
    , m_wordWrap(wordWrapEnabled)
    , m_maxLines(maxLinesCount)
    , m_lineWidth(lineWidth)
{
    m_layout->setCacheEnabled(true);
    m_layout->setFormats(formats);
    QTextOption option(Qt::AlignLeft);
    if (m_multiline)
        option.setWrapMode(m_wordWrap ? QTextOption::WordWrap : QTextOption::WrapAnywhere);
    else
        option.setWrapMode(m_wordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    if (!m_multiline)
        option.setFlags(QTextOption::AddSpaceForLineAndParagraphSeparators);
    m_layout->setTextOption(option);
}

void MLabelTextLayouter::layout()
{
    // The two-character alternative comes first so that a "\r\n" pair counts as one break instead
    // of two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    m_layout->beginLayout();
    const int lineHeight = QFontMetrics(m_layout->font()).height();
    const QString text = m_layout->text();
    int count = 0;
    while (true) {
        QTextLine line = m_layout->createLine();
        if (!line.isValid())
            break;
        const int start = line.textStart();
        int columns = text.size() - start;
        int beforeBreak = columns;
        // For "ab\r\ncd" the first line gets beforeBreak 2 and columns 4: it swallows the break,
        // and the next line starts at "cd".
        if (m_multiline) {
            const QRegularExpressionMatch match = lineBreak.match(text, start);
            if (match.hasMatch()) {
                beforeBreak = match.capturedStart() - start;
                columns = match.capturedEnd() - start;
            }
        }
        line.setNumColumns(columns);
        // The line first takes everything up to the break and is narrowed only if that is too
        // wide; createLine() then continues with the remainder. An empty line has nothing to wrap.
        if (beforeBreak > 0 && m_wordWrap && m_lineWidth > 0 && line.naturalTextWidth() > m_lineWidth)
            line.setLineWidth(m_lineWidth);
        line.setPosition(QPointF(0, count * lineHeight));
        ++count;
        // A limit of 0 or less means unlimited lines.
        if (m_maxLines > 0 && count >= m_maxLines)
            break;
    }
    m_layout->endLayout();
}

} // namespace mlabel_impl
