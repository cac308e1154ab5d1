/*
 * Declares a completer that holds the result of its last lookup (position, prefix and matching
 * ids) between showing the list and taking a choice from it, so a choice is valid only against the
 * latest showAvailableCompletions call.
 */
#pragma once

#include "TextCompleter.h"
#include "impl/CompletionsWidget.h"

#include <QList>
#include <QPointer>

class EngineEvent;
class ViewContext;

namespace text_message_editor_view_impl {

// Completes the user names of a room's members after an "@".
class TextCompleterImpl : public TextCompleter
{
    Q_OBJECT

public:
    TextCompleterImpl(qint64 roomId, ViewContext *viewContext, QWidget *composer, QObject *parent);
    ~TextCompleterImpl() override;

    void showAvailableCompletions(QWidget *editor, const QRect &cursorRect, QTextDocument *document,
                                  int position) override;
    bool isActive() const override;
    void completeCurrent() override;
    void highlightNextCompletion() override;
    void highlightPrevCompletion() override;
    void cancelCompletion() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    void onCompletionSelected(qint64 userId);
    CompletionsWidget *completionsWidget() const { return m_completionsWidget; }
    const QString &prefix() const { return m_prefix; }
    const QList<long long> &matchingUserIds() const { return m_matchingUserIds; }
    int position() const { return m_position; }

private:
    void onEngineEvent(const EngineEvent &event);
    void adjustCompletionsWidgetGeometry();
    void createCompletionsWidget(QWidget *editor);

    qint64 m_roomId;
    ViewContext *m_viewContext;
    QWidget *m_composer;
    // Null until the first match and again if the composer's parent has deleted it, so methods
    // test it before use.
    QPointer<CompletionsWidget> m_completionsWidget;
    QString m_prefix;
    QList<long long> m_matchingUserIds;
    // The document position just after the "@", or -1 when the last lookup found no mention;
    // hiding the list does not reset it.
    int m_position = -1;
};

} // namespace text_message_editor_view_impl
