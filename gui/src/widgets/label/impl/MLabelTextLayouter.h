#pragma once

#include <QList>
#include <QTextLayout>

namespace mlabel_impl {

// Breaks a label's text into lines for one layout pass.
class MLabelTextLayouter
{
public:
    MLabelTextLayouter(QTextLayout *layout, bool multilineEnabled, bool wordWrapEnabled, int maxLinesCount,
                       int lineWidth, const QList<QTextLayout::FormatRange> &formats);

    void layout();

private:
    QTextLayout *m_layout;
    bool m_multiline;
    bool m_wordWrap;
    int m_maxLines;
    int m_lineWidth;
};

} // namespace mlabel_impl
