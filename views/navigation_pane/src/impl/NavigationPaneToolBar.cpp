/*
 * Builds a row of buttons with room for a search box beneath it. The search button's checked state
 * controls the box: checking creates it and unchecking deletes it. If the box is destroyed in some
 * other way, its destroyed signal unchecks the button, so the two stay in step.
 */
#include "impl/NavigationPaneToolBar.h"

#include "CoreActions.h"
#include "SearchWidget.h"
#include "UnreadTextMessagesCountButton.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "image/PainterUtil.h"
#include "impl/NavigationHistoryWidget.h"
#include "impl/ShowRoomHistoryButton.h"
#include "internationalization/TrCommon.h"
#include "palette/MPalette.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/carousel/CarouselWidget.h"
#include "widgets/layout/HSpacerItem.h"

#include <QBoxLayout>
#include <QPainter>

namespace navigation_pane_impl {

NavigationPaneToolBar::NavigationPaneToolBar(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_unreadCounter(new text_message_view_kit::UnreadTextMessagesCountButton(viewContext, this))
{
    // Without core actions these three pointers stay null, and the row loop below has to skip
    // them.
    if (CoreActions *actions = viewContext->coreActions()) {
        m_darkModeButton = new MButton(actions->toggleDarkModeAction(), this);
        m_meetingsButton = new MButton(actions->showMeetingsAction(), this);
        m_taskBoardButton = new MButton(actions->showTaskBoardAction(), this);
    }
    m_showRoomHistoryButton = new ShowRoomHistoryButton(viewContext, this);
    m_navigationHistoryWidget = new NavigationHistoryWidget(viewContext, this);
    m_searchButton = new MButton(Glyphs::search(), this);

    // The search is recursive, so it also reaches the back and forward buttons inside the history
    // widget. It must run after the buttons are created, as later ones would miss the style.
    for (MButton *button : findChildren<MButton *>())
        button->setStyle(MButtonStyleRound::global());
    const DpiInfo dpi(this);
    m_unreadCounter->setIndicatorHeight(dpi.dipToLogicalY(24));

    if (viewContext->uiSchemeType() == UiSchemeType::Carousel) {
        bool isInCarousel = false;
        // Walks up the parents until a CarouselWidget is found or the chain ends. This runs once,
        // with the ancestors present at construction; a later change of parent does not repeat it.
        for (QWidget *ancestor = parentWidget(); ancestor && !isInCarousel; ancestor = ancestor->parentWidget())
            isInCarousel = qobject_cast<CarouselWidget *>(ancestor) != nullptr;
        m_navigationHistoryWidget->setVisible(isInCarousel);
    }

    m_searchButton->setCheckable(true);
    m_searchButton->setToolTip(TrCommon::search());
    m_searchButton->setShortcut(QKeySequence::Find);
    connect(m_searchButton, &MButton::toggled, this, [this] { onSearchButtonToggled(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogical(QMargins(1, 1, 1, 1)));
    layout->setSpacing(0);
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_unreadCounter);
    row->addStretch();
    for (QWidget *widget : {static_cast<QWidget *>(m_darkModeButton), static_cast<QWidget *>(m_meetingsButton),
                            static_cast<QWidget *>(m_taskBoardButton),
                            static_cast<QWidget *>(m_navigationHistoryWidget),
                            static_cast<QWidget *>(m_showRoomHistoryButton)}) {
        // Skipping a null widget skips its gap too, so no empty space is left in the row.
        if (!widget)
            continue;
        row->addWidget(widget);
        row->addItem(new HSpacerItem(dpi.dipToLogicalX(6), row));
    }
    row->addWidget(m_searchButton);
    layout->addLayout(row);
}

void NavigationPaneToolBar::onSearchButtonToggled()
{
    if (m_searchButton->isChecked()) {
        // The box already exists, and a second one would leave the first without a pointer to it.
        if (m_searchWidget)
            return;
        m_searchWidget = SearchWidget::createImpl(m_viewContext, this);
        // When the toolbar is destroyed, its children go after its own members, and the button,
        // created earlier, goes before the box. The lambda therefore holds a guarded pointer of
        // its own instead of reading a member.
        QPointer<MButton> button = m_searchButton;
        connect(m_searchWidget, &QObject::destroyed, this, [button] {
            if (!button)
                return;
            // Without the blocker, unchecking would emit toggled and enter onSearchButtonToggled()
            // again while the box is being destroyed.
            const QSignalBlocker blocker(button);
            button->setChecked(false);
        });
        // The cast relies on the constructor having installed a QVBoxLayout; appending to it puts
        // the box under the row.
        static_cast<QVBoxLayout *>(layout())->addWidget(m_searchWidget);
    } else if (m_searchWidget) {
        // Deletion clears the QPointer, so the next check creates a new box.
        delete m_searchWidget.data();
    }
}

void NavigationPaneToolBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const MPalette *palette = MPalette::instance(this);
    painter.fillRect(rect(), palette->bg(2));
    PainterUtil::drawOnePhysicalPixelEdges(palette->separator(), Qt::BottomEdge, &painter);
}

} // namespace navigation_pane_impl
