/*
 * Matches the chips to the reaction groups of a message by emoticon text, reusing, making and
 * deleting chips as needed, and lays them out anew in group order on each refresh.
 */
#include "impl/bubble_widget/ReactionsWidget.h"

#include "Emoticon.h"
#include "Model.h"
#include "TextMessageUserReactions.h"
#include "impl/Util.h"
#include "impl/bubble_widget/ReactionWidget.h"
#include "widgets/layout/HorizontalFlowLayout.h"

namespace text_message_widget_impl {

ReactionsWidget::ReactionsWidget(TextMessageWidgetNeeds *needs, QWidget *parent)
    : QWidget(parent)
    , m_needs(needs)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
}

ReactionsWidget::~ReactionsWidget() = default;

void ReactionsWidget::refresh(const TextMessageUserReactions &reactions)
{
    // A widget holds one layout at a time, so the old one goes first. Deleting a layout leaves its
    // widgets alive, and the chips can move to the new one.
    delete layout();
    auto *flow = new HorizontalFlowLayout(this);
    flow->setContentMarginsInDip(0, 0, 0, 0);
    flow->setHorizontalSpacingInDip(5);
    flow->setVerticalSpacingInDip(3);
    // The pool of chips to reuse. With chips A and B and new groups B and C, B is taken from it, C
    // is made, and A stays in it to be deleted at the end.
    QList<ReactionWidget *> old = m_reactionWidgets;
    m_reactionWidgets.clear();
    const qint64 myUserId = Util::model(m_needs)->myUserId();
    for (qint64 i = 0; i < reactions.reactionGroupCount(); ++i) {
        const TextMessageUserReactionList &group = reactions.reactionGroupAt(i);
        const QString text = reactions.emoticonUnicodeTextOfGroupAt(i);
        ReactionWidget *chip = nullptr;
        for (qsizetype j = 0; j < old.size(); ++j) {
            // A chip without an emoticon never matches, so it is made anew on each refresh.
            if (old.at(j)->emoticon() && old.at(j)->emoticon()->unicodeText() == text) {
                chip = old.takeAt(j);
                break;
            }
        }
        if (!chip) {
            chip = new ReactionWidget(m_needs, text, this);
            // Shown only with an emoticon: show() would undo the hide() of the chip's constructor.
            if (chip->emoticon())
                chip->show();
        }
        chip->setReactionsCount(group.reactionCount());
        chip->setMyReactionSet(group.containsUserReaction(myUserId));
        m_reactionWidgets.append(chip);
        flow->addWidget(chip, Qt::AlignVCenter);
    }
    qDeleteAll(old);
}

} // namespace text_message_widget_impl
