/*
 * Turns clicks into moves of the model's history and leaves the view alone until the model reports
 * back. The resulting model event refreshes the buttons and, if it asks for navigation, shows the
 * current entry.
 */
#include "impl/NavigationHistoryWidget.h"

#include "Model.h"
#include "ModelEvents.h"
#include "NavigationHistory.h"
#include "NavigationHistoryRoomEntry.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "widgets/button/MButton.h"

#include <QBoxLayout>

namespace navigation_pane_impl {

NavigationHistoryWidget::NavigationHistoryWidget(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_back(new MButton(Glyphs::arrowLeft(), this))
    , m_forward(new MButton(Glyphs::arrowRight(), this))
{
    m_back->setToolTip(Msg::goBack());
    m_forward->setToolTip(Msg::goForward());
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_back);
    layout->addWidget(m_forward);
    m_forward->setVisible(viewContext->uiSchemeType() != UiSchemeType::Split);

    NavigationHistory *history = viewContext->model()->navigationHistory();
    connect(viewContext->model(), &Model::modelEvent, this, &NavigationHistoryWidget::onModelEvent);
    connect(m_back, &MButton::clicked, history, &NavigationHistory::moveBack);
    connect(m_forward, &MButton::clicked, history, &NavigationHistory::moveForward);
    // Sets the initial enabled states, since model events report just later changes.
    adjust();
}

void NavigationHistoryWidget::adjust()
{
    const NavigationHistory *history = m_viewContext->model()->navigationHistory();
    m_back->setEnabled(history->canMoveBack());
    m_forward->setEnabled(history->canMoveForward());
}

void NavigationHistoryWidget::onModelEvent(const ModelEvent &event)
{
    // This check must come before the cast below, which is valid for this event type alone.
    if (event.type() != ModelEventType::NavigationHistoryChanged)
        return;
    adjust();
    // The buttons are already up to date here; a change that doesn't ask for navigation stops
    // without moving the view.
    if (!static_cast<const NavigationHistoryChangedModelEvent &>(event).navigateToCurrentEntry())
        return;
    const NavigationHistoryRoomEntry entry = m_viewContext->model()->navigationHistory()->currentEntry();
    if (entry.isNull())
        return;
    // An entry with parent 7 and message 7 opens discussion 7 first; parent 7 with message 9, or
    // parent 0, goes straight to showing the message.
    if (entry.parentTextMessageId() != 0 && entry.parentTextMessageId() == entry.textMessageId())
        m_viewContext->openDiscussion(entry.textMessageId(), OpenDiscussionPosition::Top);
    m_viewContext->showTextMessageInRoomWithVerticalMargin(entry.textMessageId(), entry.verticalMargin(), true);
}

} // namespace navigation_pane_impl
