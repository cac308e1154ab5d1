/*
 * Shows one clickable row per reaction in a flowing column layout, inside a tool widget. The
 * static popup() builds the key and passes a factory that creates the dialog; the constructor
 * fills it once from the given list, and nothing refreshes it afterwards. A click on a row opens
 * that user's menu and closes the dialog.
 */
#include "impl/ReactionDetailsDialog.h"

#include "impl/UserReactionDetailsWidget.h"
#include "impl/message_actions/ActionTexts.h"

#include "ColumnFlowLayout.h"
#include "EntityAccents.h"
#include "MenuMaker.h"
#include "TextMessageUserReactionList.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "prime/StringUtil.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetOptions.h"

namespace text_message_widget_impl {

namespace {

constexpr int ContentMargin = 6;
constexpr int SpacingInDip = 4;

} // namespace

ReactionDetailsDialog::ReactionDetailsDialog(ViewContext *viewContext, qint64 textMessageId,
                                             const TextMessageUserReactionList &reactions)
    : QWidget(nullptr)
    , m_viewContext(viewContext)
    , m_textMessageId(textMessageId)
{
    setWindowTitle(ActionTexts::reactingUsers());
    auto *layout = new ColumnFlowLayout(this);
    layout->setContentsMargins(ContentMargin, ContentMargin, ContentMargin, ContentMargin);
    layout->setVerticalSpacingInDip(SpacingInDip);
    layout->setHorizontalSpacingInDip(SpacingInDip);
    for (const TextMessageUserReaction &reaction : reactions.reactions()) {
        auto *row = new UserReactionDetailsWidget(viewContext, reaction, this);
        // Copied out of the reaction, because the click handler runs long after the loop and must
        // not refer to the caller's list.
        const qint64 userId = reaction.userId();
        connect(row, &UserReactionDetailsWidget::clicked, this, [this, viewContext, userId] {
            // The user's menu stands in for a profile view.
            if (MenuMaker *menuMaker = viewContext->menuMaker())
                menuMaker->popupUserContextMenu(userId);
            // Deferred deletion: the row that is still emitting clicked() is a child of this
            // dialog, and an immediate delete would destroy it in the middle of its own signal.
            // The dialog closes even when there is no menu maker.
            deleteLater();
        });
        layout->addWidget(row, Qt::Alignment());
        m_rows.append(row);
    }
    EntityAccents::instance(viewContext)->registerEntityAccenter(EntityType::TextMessage, textMessageId, this);
}

ReactionDetailsDialog::~ReactionDetailsDialog() = default;

void ReactionDetailsDialog::popup(ViewContext *viewContext, qint64 textMessageId,
                                  const TextMessageUserReactionList &reactions)
{
    ToolWidgetOptions options;
    options.setUndockableIfOnDesktop(false);
    // One per profile: the signature is spelt out, as the key is part of the contract.
    const ToolWidgetKey key(StringUtil::fullClassNameFromFullMethodName(QStringLiteral(
                                "static void text_message_widget_impl::ReactionDetailsDialog::popup(ViewContext*, "
                                "qint64, const TextMessageUserReactionList&)")),
                            viewContext->profile()->profileName());
    // The factory captures the reaction list by value, so it doesn't depend on how long the
    // caller's reference lives. The view context is captured as a plain pointer and must still
    // exist when the factory runs.
    ToolWidget::popup(
        [viewContext, textMessageId, reactions] {
            return new ReactionDetailsDialog(viewContext, textMessageId, reactions);
        },
        viewContext->hostForToolWidget(), key, options);
}

} // namespace text_message_widget_impl
