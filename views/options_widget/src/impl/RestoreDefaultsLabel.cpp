/*
 * Places a link over the top right corner of a page and makes room for it in the page's top
 * margin. The constructor adds the label's height and the destructor takes it away again, so the
 * label's size hint has to stay the same in between.
 */
#include "impl/RestoreDefaultsLabel.h"

#include "OptionsPage.h"
#include "impl/Msg.h"

#include "dpi/DpiInfo.h"

#include <QEvent>

RestoreDefaultsLabel::RestoreDefaultsLabel(OptionsPage *optionsPage)
    : MLabel(optionsPage)
    , m_optionsPage(optionsPage)
{
    setText(options_widget_impl::Msg::default_());
    setToolTip(options_widget_impl::Msg::restore_defaults());
    setClickable(true);
    // A page not built yet has no controls to refill.
    connect(this, &MLabel::clicked, optionsPage, [optionsPage] {
        if (optionsPage->isBuilt())
            optionsPage->load(true);
    });
    // Comes after setText(), since the height depends on the text. A margin of 9 and a label 14
    // high give 23.
    shiftPageTopMargin(minimumSizeHint().height());
    optionsPage->installEventFilter(this);
    place();
}

RestoreDefaultsLabel::~RestoreDefaultsLabel()
{
    shiftPageTopMargin(-minimumSizeHint().height());
}

bool RestoreDefaultsLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_optionsPage && event->type() == QEvent::Resize)
        place();
    return MLabel::eventFilter(watched, event);
}

void RestoreDefaultsLabel::place()
{
    const DpiInfo dpi(this);
    const QSize size = minimumSizeHint();
    // Counted from the right edge: a page 400 wide, a label 45 wide, no right margin and a gap of
    // 4 give 351.
    const int left = m_optionsPage->width() - size.width() - contentsMargins().right() - dpi.dipToLogicalX(4);
    setGeometry(QRect(QPoint(left, dpi.dipToLogicalX(4)), size));
}

void RestoreDefaultsLabel::shiftPageTopMargin(int delta)
{
    QMargins margins = m_optionsPage->contentsMargins();
    margins.setTop(margins.top() + delta);
    m_optionsPage->setContentsMargins(margins);
}
