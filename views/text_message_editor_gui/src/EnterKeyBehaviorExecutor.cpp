/*
 * Decides whether a key press sends the message, breaks the line or does neither. The two public
 * tests first check that the key is an Enter key, then requestedAction() looks up the configured
 * behaviour and the held modifiers in a fixed table. The configuration is read on each call, so a
 * changed setting applies to the next key press.
 */
#include "EnterKeyBehaviorExecutor.h"

#include "EnterKeyBehavior.h"
#include "TextMessageEditorViewConfig.h"

#include <QKeyEvent>

namespace {

using Action = EnterKeyBehaviorExecutor::RequestedAction;
constexpr Action S = EnterKeyBehaviorExecutor::SendMessage;
constexpr Action N = EnterKeyBehaviorExecutor::InsertNewLine;
constexpr Action X = EnterKeyBehaviorExecutor::NoAction;

// Per behaviour: neither modifier, Ctrl only, Shift only, Ctrl and Shift.
constexpr Action kDecisions[7][4] = {
    {S, N, N, N},
    {S, N, X, X},
    {S, X, N, X},
    {N, S, S, S},
    {N, S, X, X},
    {N, X, S, X},
    {N, X, X, X},
};

bool isEnterKey(const QKeyEvent *event)
{
    // Key_Return is the main key and Key_Enter the one on the keypad.
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

EnterKeyBehaviorExecutor::RequestedAction EnterKeyBehaviorExecutor::requestedAction(
    const QKeyEvent *event, const TextMessageEditorViewConfig *config)
{
    const int behavior = config->enterKeyBehavior().toInt();
    if (behavior < 0 || behavior >= int(std::size(kDecisions)))
        return NoAction;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Ctrl adds 1 and Shift adds 2, so both give column 3. Other modifiers are ignored: Alt+Enter
    // counts as plain Enter. With behaviour 1, Shift+Enter reads row 1, column 2 and gives
    // NoAction.
    const int column = (modifiers.testFlag(Qt::ControlModifier) ? 1 : 0) + (modifiers.testFlag(Qt::ShiftModifier) ? 2 : 0);
    return kDecisions[behavior][column];
}

bool EnterKeyBehaviorExecutor::isSendRequested(const QKeyEvent *event, const TextMessageEditorViewConfig *config)
{
    // Without the key test, a plain letter would count as a send request under behaviour 0,
    // because the table sees only modifiers.
    return isEnterKey(event) && requestedAction(event, config) == SendMessage;
}

bool EnterKeyBehaviorExecutor::isNewLineRequested(const QKeyEvent *event, const TextMessageEditorViewConfig *config)
{
    return isEnterKey(event) && requestedAction(event, config) == InsertNewLine;
}
