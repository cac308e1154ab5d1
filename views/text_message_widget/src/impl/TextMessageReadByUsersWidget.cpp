/*
 * Lists the readers of one message as tiles in a scroll area, or a single label when there are
 * none. refresh() does all the building: it clears the old tiles, reads the message, creates and
 * sorts new tiles, then sets the title and the layout. Engine events don't rebuild directly but
 * request a refresh, and requests made in the same turn of the event loop are merged. A click on a
 * tile opens the user's menu and closes the list.
 */
#include "impl/TextMessageReadByUsersWidget.h"

#include "impl/TextMessageReadByUserWidget.h"
#include "impl/message_actions/ActionTexts.h"

#include "ColumnFlowLayout.h"
#include "Engine.h"
#include "EngineEvents.h"
#include "EntityAccents.h"
#include "MenuMaker.h"
#include "Model.h"
#include "TextMessageEngine.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "prime/StringUtil.h"
#include "widgets/label/MLabel.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetOptions.h"

#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace text_message_widget_impl {

namespace {

constexpr int ContentMargin = 6;
constexpr int SpacingInDip = 4;
constexpr int MaxColumnCount = 4;

} // namespace

TextMessageReadByUsersWidget::TextMessageReadByUsersWidget(ViewContext *viewContext, qint64 textMessageId,
                                                           QWidget *parent)
    : MScrollArea(parent)
    , m_viewContext(viewContext)
    , m_textMessageId(textMessageId)
    , m_content(new QWidget())
    , m_noReadersLabel(new MLabel(this))
{
    // The scroll area takes ownership of the content widget, which was created without a parent.
    setWidget(m_content);
    setWidgetResizable(true);
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &TextMessageReadByUsersWidget::onEngineEvent);
    refresh();
    EntityAccents::instance(viewContext)->registerEntityAccenter(EntityType::TextMessage, textMessageId, this);
}

void TextMessageReadByUsersWidget::popup(qint64 textMessageId, ViewContext *viewContext)
{
    ToolWidgetOptions options;
    options.setUndockableIfOnDesktop(false);
    // The message id is part of the key, so lists for different messages have different keys
    // within a profile.
    const ToolWidgetKey key(StringUtil::fullClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)),
                            viewContext->profile()->profileName(), textMessageId);
    ToolWidget::popup(
        [viewContext, textMessageId] { return new TextMessageReadByUsersWidget(viewContext, textMessageId, nullptr); },
        viewContext->hostForToolWidget(), key, options);
}

// Answered by the content, whose layout knows how the tiles wrap; the scroll area itself would not
// report that height.
bool TextMessageReadByUsersWidget::hasHeightForWidth() const
{
    return m_content->hasHeightForWidth();
}

int TextMessageReadByUsersWidget::heightForWidth(int width) const
{
    return m_content->heightForWidth(width);
}

void TextMessageReadByUsersWidget::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::UserDeleted) {
        const qint64 userId = static_cast<const UserDeletedEngineEvent &>(event).userId();
        // A deleted user matters only if one of the tiles shows that user.
        if (std::any_of(m_userWidgets.cbegin(), m_userWidgets.cend(),
                        [userId](const TextMessageReadByUserWidget *tile) { return tile->userId() == userId; }))
            requestRefresh();
    } else if (event.type() == EngineEventType::TextMessagesUpdated) {
        for (const TextMessage &message : static_cast<const TextMessagesUpdatedEngineEvent &>(event).textMessages()) {
            if (message.textMessageId() == m_textMessageId) {
                requestRefresh();
                // One match is enough, as the refresh reads the whole message again.
                return;
            }
        }
    }
}

// The flag merges bursts: three updates of the message handled before the timer fires lead to one
// rebuild. The zero timer also moves the rebuild out of the engine's event delivery.
void TextMessageReadByUsersWidget::requestRefresh()
{
    if (m_isRefreshRequested)
        return;
    m_isRefreshRequested = true;
    QTimer::singleShot(0, this, &TextMessageReadByUsersWidget::refresh);
}

void TextMessageReadByUsersWidget::clear()
{
    // A widget can have only one layout, so the old one must go before doLayout() installs the
    // next. Deleting a layout doesn't delete the widgets in it, which is why the tiles are handled
    // separately and the label survives.
    delete m_content->layout();
    for (TextMessageReadByUserWidget *tile : std::as_const(m_userWidgets)) {
        // Hidden at once, as deleteLater() leaves the old tiles alive for a while, when they would
        // otherwise show beside the new ones.
        tile->hide();
        tile->deleteLater();
    }
    m_userWidgets.clear();
}

void TextMessageReadByUsersWidget::refresh()
{
    clear();
    const TextMessage message =
        m_viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(m_textMessageId);
    QMap<qint64, qint64> readers = message.properties().textMessageReadTimestamps().userIdToReadUtcMillis();
    // The author doesn't count as a reader. If the author is the only entry, the list is treated
    // as empty. The map is a local copy, so the message keeps its entry.
    readers.remove(message.userId());
    m_noReadersLabel->setVisible(readers.isEmpty());
    if (readers.isEmpty()) {
        m_noReadersLabel->setText(ActionTexts::noOneHasRead());
    } else {
        const qint64 edited = message.properties().lastEditedUtcMillis();
        for (auto it = readers.cbegin(); it != readers.cend(); ++it) {
            auto *tile = new TextMessageReadByUserWidget(m_viewContext, it.key(), edited, it.value(), m_content);
            const qint64 userId = it.key();
            ViewContext *viewContext = m_viewContext;
            connect(tile, &TextMessageReadByUserWidget::clicked, this, [this, viewContext, userId] {
                // The user's menu stands in for a profile view.
                if (MenuMaker *menuMaker = viewContext->menuMaker())
                    menuMaker->popupUserContextMenu(userId);
                // Deferred, because the tile still emitting the signal belongs to this widget.
                deleteLater();
            });
            m_userWidgets.append(tile);
        }
        // The map yields ascending user ids, and the stable sort keeps that order for equal names:
        // users 3 and 7 with the same name stay 3, 7. QString's < compares code units, so "Zoe"
        // comes before "anna".
        std::stable_sort(m_userWidgets.begin(), m_userWidgets.end(),
                         [](const TextMessageReadByUserWidget *a, const TextMessageReadByUserWidget *b) {
                             return a->userDisplayName() < b->userDisplayName();
                         });
    }
    updateTitle();
    doLayout();
    // Cleared last, so the next event can schedule a new refresh.
    m_isRefreshRequested = false;
}

void TextMessageReadByUsersWidget::updateTitle()
{
    // Counts the tiles, so it has to run after they are built and already leaves out the author. 0
    // and 1 share the singular text.
    const qsizetype count = m_userWidgets.size();
    setWindowTitle((count >= 2 ? ActionTexts::readByMany() : ActionTexts::readByOne()).arg(count));
}

// Relies on clear() having removed the previous layout and on the tiles being in their final
// order, since they are added in that order.
void TextMessageReadByUsersWidget::doLayout()
{
    if (!m_userWidgets.isEmpty()) {
        auto *layout = new ColumnFlowLayout(m_content);
        layout->setContentsMargins(ContentMargin, ContentMargin, ContentMargin, ContentMargin);
        layout->setHorizontalSpacingInDip(SpacingInDip);
        layout->setVerticalSpacingInDip(SpacingInDip);
        layout->setMaxColumnCount(MaxColumnCount);
        layout->setPreferredAspectRatio(QSize(4, 3));
        for (TextMessageReadByUserWidget *tile : std::as_const(m_userWidgets)) {
            layout->addWidget(tile, Qt::Alignment());
            // Qt doesn't show a child by itself when it is created under a parent that is already
            // visible, as happens in every refresh after the list has appeared.
            tile->show();
        }
        return;
    }
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(m_content);
    const int margin = dpi.dipToLogicalX(ContentMargin);
    layout->setContentsMargins(margin, margin, margin, margin);
    // The label starts as a child of the scroll area and moves into the content the first time it
    // is needed; later calls find it there already.
    m_noReadersLabel->setParent(m_content);
    layout->addWidget(m_noReadersLabel, 0, Qt::AlignTop | Qt::AlignHCenter);
    m_content->adjustSize();
}

} // namespace text_message_widget_impl
