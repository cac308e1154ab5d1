/*
 * Connects the search field, the scope buttons and the arrows to a SearchHelper. Typing and scope
 * changes go through a single-shot timer, while Return acts at once; either way the search is
 * requested first and the phrase saved after it. The helper's searchResultsChanged signal comes
 * back to refresh the counter and the spinner. The helper is a child of this widget, so closing
 * the widget also ends the search and clears its hits.
 */
#include "impl/SearchWidgetImpl.h"

#include "ViewContext.h"
#include "application_config/ApplicationConfig.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "impl/SearchConfig.h"
#include "impl/SearchHelper.h"
#include "impl/SearchOptionsWidget.h"
#include "impl/SearchTextLineEdit.h"
#include "time_util/GreenTimer.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"

#include <QBoxLayout>
#include <QKeyEvent>

namespace search_view_kit_impl {

SearchWidgetImpl::SearchWidgetImpl(ViewContext *viewContext, QWidget *parent)
    : SearchWidget(parent)
    , m_viewContext(viewContext)
    , m_searchHelper(new SearchHelper(viewContext, this))
    , m_lineEdit(new SearchTextLineEdit(this))
    , m_previousHitButton(new MButton(Glyphs::arrowUp(), this))
    , m_nextHitButton(new MButton(Glyphs::arrowDown(), this))
    , m_optionsWidget(new SearchOptionsWidget(viewContext, this))
    , m_debounceTimer(new GreenTimer(this))
{
    // The section is registered before it is read from the profile below.
    ApplicationConfig::global()->registerProfileConfigSection(SearchConfig());

    setFocusProxy(m_lineEdit);
    for (MButton *button : {m_previousHitButton, m_nextHitButton}) {
        // Tab can reach the arrows, but a click on them leaves the keyboard focus in the field, so
        // Return still searches.
        button->setFocusPolicy(Qt::TabFocus);
        button->setStyle(MButtonStyleLight::global());
    }

    // Set before textChanged is connected to this widget, so restoring the phrase starts no search
    // by itself.
    m_lineEdit->setText(SearchConfig::getFrom(viewContext->profile()).m_searchPhrase);

    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalX(2), dpi.dipToLogicalY(2), dpi.dipToLogicalX(2), dpi.dipToLogicalY(2));
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_lineEdit);
    row->addWidget(m_previousHitButton);
    row->addWidget(m_nextHitButton);
    layout->addLayout(row);
    layout->addWidget(m_optionsWidget);
    m_debounceTimer->setSingleShot(true);

    connect(m_optionsWidget, &SearchOptionsWidget::optionsChanged, m_debounceTimer, qOverload<>(&GreenTimer::start));
    connect(m_lineEdit, &QLineEdit::textChanged, this, &SearchWidgetImpl::onSearchTextChanged);
    connect(m_previousHitButton, &MButton::clicked, m_searchHelper, &SearchHelper::findPrev);
    connect(m_nextHitButton, &MButton::clicked, m_searchHelper, &SearchHelper::findNext);
    connect(m_lineEdit, &QLineEdit::returnPressed, this, &SearchWidgetImpl::requestSearch);
    connect(m_debounceTimer, &GreenTimer::timeout, this, &SearchWidgetImpl::requestSearch);
    connect(m_lineEdit, &QLineEdit::returnPressed, this, &SearchWidgetImpl::saveConfig);
    connect(m_debounceTimer, &GreenTimer::timeout, this, &SearchWidgetImpl::saveConfig);
    connect(m_searchHelper, &SearchHelper::searchResultsChanged, this, &SearchWidgetImpl::onSearchResultsChanged);
}

// An emptied field starts a timer of 0 ms, and the request that follows clears the hits. One or
// two characters cancel a pending search, though Return still searches for them; three or more
// restart the full 1500 ms wait with each change.
void SearchWidgetImpl::onSearchTextChanged(const QString &text)
{
    if (text.isEmpty())
        m_debounceTimer->start(0);
    else if (text.size() < 3)
        m_debounceTimer->stop();
    else
        m_debounceTimer->start(DebounceMs);
}

void SearchWidgetImpl::requestSearch()
{
    // Return may come while the timer is running; stopping it prevents a second search for the
    // same phrase.
    m_debounceTimer->stop();
    m_searchHelper->requestSearch(m_lineEdit->text().trimmed(), m_optionsWidget->isSearchSpecifiedRooms(),
                                  m_optionsWidget->searchRoomIds());
    m_lineEdit->setProcessingAnimationVisible(m_searchHelper->isSearching());
}

// An empty phrase is saved as well, so a cleared field is still empty when the box is next opened.
void SearchWidgetImpl::saveConfig()
{
    SearchConfig config = SearchConfig::getFrom(m_viewContext->profile());
    config.m_searchPhrase = m_lineEdit->text().trimmed();
    config.saveTo(m_viewContext->profile());
}

void SearchWidgetImpl::onSearchResultsChanged()
{
    m_lineEdit->setCurrentMatchInfo(m_searchHelper->currentSearchResultIndex(), m_searchHelper->searchResultsCount());
    m_lineEdit->setProcessingAnimationVisible(m_searchHelper->isSearching());
}

void SearchWidgetImpl::keyReleaseEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        // Accepting the event keeps the key from travelling on to the parent widget.
        event->accept();
        // Deletion is deferred because the widget is still inside its own event handler.
        deleteLater();
        return;
    }
    SearchWidget::keyReleaseEvent(event);
}

void SearchWidgetImpl::showEvent(QShowEvent *event)
{
    SearchWidget::showEvent(event);
    m_lineEdit->setFocus(Qt::OtherFocusReason);
}

} // namespace search_view_kit_impl
