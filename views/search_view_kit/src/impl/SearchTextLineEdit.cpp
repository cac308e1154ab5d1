/*
 * Places a tool bar by hand over the right end of a line edit and keeps the typed text clear of it
 * through the text margins. The placement is worked out at construction and again on resizes and
 * layout requests. Match counts and the spinner state are passed on to the tool bar.
 */
#include "impl/SearchTextLineEdit.h"

#include "dpi/DpiInfo.h"
#include "image/PainterUtil.h"
#include "impl/SearchTextLineEditToolBar.h"
#include "internationalization/TrCommon.h"
#include "palette/MPalette.h"

#include <QEvent>
#include <QPainter>

namespace search_view_kit_impl {

SearchTextLineEdit::SearchTextLineEdit(QWidget *parent)
    : MLineEdit(parent)
    , m_toolBar(new SearchTextLineEditToolBar(this))
{
    setPlaceholderText(TrCommon::search() + QStringLiteral("..."));
    setFrame(false);
    m_toolBar->setSearchProgressSpinnerVisible(false);
    layoutToolBar();
}

void SearchTextLineEdit::setCurrentMatchInfo(int index, int count)
{
    m_toolBar->setCurrentMatchInfo(index, count);
}

void SearchTextLineEdit::setProcessingAnimationVisible(bool visible)
{
    m_toolBar->setSearchProgressSpinnerVisible(visible);
}

void SearchTextLineEdit::layoutToolBar()
{
    const QSize hint = m_toolBar->sizeHint();
    QMargins margins = textMargins();
    int left;
    // A hint 60 wide with a gap of 2 in a field 200 wide reserves 64 on the right and puts the bar
    // at 138. An empty field gives a zero hint, and the right margin falls back to the left one.
    if (hint.width() > 0 && hint.height() > 0) {
        const int gap = DpiInfo(this).dipToLogicalX(2);
        margins.setRight(hint.width() + 2 * gap);
        left = width() - hint.width() - gap;
    } else {
        margins.setRight(margins.left());
        left = width() - hint.width() - margins.left();
    }
    setTextMargins(margins);
    m_toolBar->setGeometry(left, 0, hint.width(), height());
}

bool SearchTextLineEdit::event(QEvent *event)
{
    // Arrives when the tool bar's size hint changes, for example as the spinner comes or goes.
    if (event->type() == QEvent::LayoutRequest) {
        layoutToolBar();
        return true;
    }
    return MLineEdit::event(event);
}

void SearchTextLineEdit::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so the edge lines end up on top.
    MLineEdit::paintEvent(event);
    const MPalette *palette = MPalette::instance(this);
    if (palette->isDark()) {
        QPainter painter(this);
        PainterUtil::drawOnePhysicalPixelEdges(palette->frame(), &painter);
    }
}

void SearchTextLineEdit::resizeEvent(QResizeEvent *event)
{
    MLineEdit::resizeEvent(event);
    layoutToolBar();
}

} // namespace search_view_kit_impl
