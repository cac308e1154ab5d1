/*
 * Holds six buttons in a fixed order and swaps the box layout around them as the bar's width
 * changes. A resize compares the width with what one row needs and rebuilds the layout only when
 * the answer differs from the current one. The buttons are children of the bar, so they survive
 * each swap.
 */
#include "impl/TalkingToolBar.h"

#include "IntercomButtonStyle.h"
#include "IntercomButtons.h"
#include "dpi/DpiInfo.h"
#include "impl/CallWizardImpl.h"
#include "impl/EndCallButton.h"
#include "impl/GoToChatButton.h"
#include "impl/OptionsButton.h"
#include "palette/MPalette.h"
#include "widgets/layout/HSpacerItem.h"

#include <QBoxLayout>
#include <QPainter>

namespace call_wizard_impl {

TalkingToolBar::TalkingToolBar(CallWizardImpl *wizard, QWidget *parent)
    : QWidget(parent)
    , m_wizard(wizard)
{
    const qint64 roomId = wizard->roomId();
    ViewContext *viewContext = wizard->viewContext();
    MButton *streamVideo = IntercomButtons::createStreamVideoToRoomButton(roomId, viewContext, this);
    MButton *talk = IntercomButtons::createTalkToRoomButton(roomId, viewContext, this);
    MButton *listen = IntercomButtons::createListenInRoomButton(roomId, viewContext, this);
    streamVideo->setStyle(IntercomButtonStyle::purpleWhenCheckedLarge());
    talk->setStyle(IntercomButtonStyle::purpleWhenCheckedLarge());
    listen->setStyle(IntercomButtonStyle::blueWhenCheckedLarge());
    // The narrow layout picks buttons by index, 0 to 2 and 3 to 5, so the list must hold six. It
    // is filled before relayout(), which measures them.
    m_buttons = {streamVideo, talk, listen, new OptionsButton(wizard, this), new GoToChatButton(wizard, this),
                 new EndCallButton(wizard, this)};
    relayout();
}

QBoxLayout *TalkingToolBar::createWideLayout()
{
    const DpiInfo dpi(this);
    const int spacer = dpi.dipToLogicalX(20);
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, dpi.dipToLogicalY(10), 0, dpi.dipToLogicalY(14));
    row->setSpacing(0);
    row->addStretch();
    for (MButton *button : m_buttons) {
        // oneRowWidth() adds up the same spacers, so a change here has to be made there too.
        row->addItem(new HSpacerItem(spacer, row));
        row->addWidget(button);
    }
    row->addItem(new HSpacerItem(spacer, row));
    row->addStretch();
    return row;
}

QBoxLayout *TalkingToolBar::createNarrowLayout()
{
    const DpiInfo dpi(this);
    const int spacer = dpi.dipToLogicalX(32);
    auto *column = new QVBoxLayout();
    column->setContentsMargins(0, dpi.dipToLogicalY(14), 0, dpi.dipToLogicalY(14));
    column->setSpacing(0);
    // The upper row takes buttons 0, 1 and 2, the lower one 3, 4 and 5; the vertical gap is added
    // only before the second row.
    for (int first : {0, 3}) {
        auto *row = new QHBoxLayout();
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addStretch();
        for (int i = first; i < first + 3; ++i) {
            if (i > first)
                row->addItem(new HSpacerItem(spacer, row));
            row->addWidget(m_buttons.at(i));
        }
        row->addStretch();
        if (first > 0)
            column->addSpacing(dpi.dipToLogicalY(16));
        column->addLayout(row);
    }
    return column;
}

int TalkingToolBar::oneRowWidth() const
{
    // What the one-row layout asks for: the shown buttons, a spacer before each and one
    // after the last; its stretches and margins add nothing.
    const int spacer = DpiInfo(this).dipToLogicalX(20);
    // Six shown buttons 48 wide with spacers of 20 need 6 * 68 + 20 = 428: a bar of 427 gets two
    // rows, one of 428 a single row. Hiding one button lowers the limit to 360.
    int width = 0;
    for (MButton *button : m_buttons) {
        if (!button->isHidden())
            width += spacer + button->sizeHint().width();
    }
    return width + spacer;
}

void TalkingToolBar::relayout()
{
    const bool narrow = width() < oneRowWidth();
    // The first call has no layout yet and must build one even when the result equals the initial
    // m_narrow.
    if (layout() && narrow == m_narrow)
        return;
    m_narrow = narrow;
    // Qt refuses a second layout on a widget, so the old one goes first. This deletes its spacers
    // and nested rows, but not the buttons.
    delete layout();
    setLayout(narrow ? createNarrowLayout() : createWideLayout());
    // Placed at once: a request posted while a resize is delivered can be lost.
    layout()->activate();
    // The row count changes the size hint, from which the parent takes the bar's height.
    updateGeometry();
}

void TalkingToolBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void TalkingToolBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QColor color = MPalette::instance(this)->bg(0);
    // An alpha of 80 out of 255 lets a picture behind the bar show through.
    color.setAlpha(80);
    QPainter(this).fillRect(rect(), color);
}

} // namespace call_wizard_impl
