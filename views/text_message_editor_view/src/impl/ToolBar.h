/*
 * Holds the composer's option and feature buttons and gives the rest of the editor one place to
 * ask what is chosen. Choices come out through the value getters and go in through the load
 * methods, which take a saved editor state, a message or a message id. Layout has its own group of
 * methods, and isTwoRowLayout() is the part of that state open to callers.
 */
#pragma once

#include "DateTimeDuration.h"
#include "IssueStatus.h"
#include "IssueType.h"
#include "TextMarkupType.h"
#include "TextMessagePriority.h"
#include "TextMessageType.h"
#include "prime/FlatSet.h"

#include <QWidget>

// A forward declaration is enough here, because the class appears only as a reference parameter.
class TextMessage;

namespace text_message_view_kit {
// These buttons are held and returned as pointers only. Code that calls a method on one, or passes
// it on as a QWidget, has to include that button's own header.
class SelectIssueAssigneesButton;
class SelectIssueStatusButton;
class SelectIssueTypeButton;
class SelectMeetingDateTimeDurationButton;
class SelectTextMarkupTypeButton;
class SelectTextMessagePriorityButton;
class SelectTextMessageTypeButton;
} // namespace text_message_view_kit

namespace text_message_editor_view_impl {

class AttachFilesButton;
class RecordVoiceMessageButton;
class SelectEmoticonButton;
class ShowSnippingToolButton;
class TextMessageEditorState;
class TextMessageEditorViewImpl;

// The composer's row of choices (type, priority, markup, meeting, issue fields) and
// features (files, voice message, snippet, emoticon); issues that do not fit one row get
// a second row for their fields.
class ToolBar : public QWidget
{
    Q_OBJECT

public:
    // The composer and the Qt parent are separate arguments. The composer is kept as a plain
    // pointer that does not notice its target going away, so it has to outlive every use the bar
    // makes of it.
    ToolBar(TextMessageEditorViewImpl *composer, QWidget *parent);

    TextMessageType textMessageType() const;
    TextMarkupType textMarkupType() const;
    TextMessagePriority textMessagePriority() const;
    DateTimeDuration meetingDateTimeDuration() const;
    IssueType issueType() const;
    IssueStatus issueStatus() const;
    // Returned by value, so changing the returned set does not change the selection.
    FlatSet<long long> assignedUserIds() const;

    void loadFromTextMessageEditorState(const TextMessageEditorState &state);
    void loadStateFromTextMessage(const TextMessage &textMessage);
    void reset();
    // Takes a message id, while loadStateFromTextMessage() takes the message itself; the names are
    // close, so check which one a call needs.
    void loadFromTextMessage(long long textMessageId);

    void adjustControls();
    void fitLayouts();
    void relayout1();
    void relayout2();
    // Whether the issue fields sit on a second row.
    bool isTwoRowLayout() const { return m_isTwoRowLayout; }

    // These getters lend out the bar's own buttons. Deleting one from outside would leave the
    // member pointing at freed memory.
    AttachFilesButton *attachFilesButton() const { return m_attachFilesButton; }
    RecordVoiceMessageButton *recordVoiceMessageButton() const { return m_recordVoiceMessageButton; }
    SelectEmoticonButton *selectEmoticonButton() const { return m_selectEmoticonButton; }
    ShowSnippingToolButton *showSnippingToolButton() const { return m_showSnippingToolButton; }
    text_message_view_kit::SelectTextMessageTypeButton *typeButton() const { return m_typeButton; }
    text_message_view_kit::SelectMeetingDateTimeDurationButton *meetingButton() const { return m_meetingButton; }
    text_message_view_kit::SelectTextMarkupTypeButton *markupButton() const { return m_markupButton; }
    text_message_view_kit::SelectTextMessagePriorityButton *priorityButton() const { return m_priorityButton; }
    text_message_view_kit::SelectIssueTypeButton *issueTypeButton() const { return m_issueTypeButton; }
    text_message_view_kit::SelectIssueStatusButton *issueStatusButton() const { return m_issueStatusButton; }
    text_message_view_kit::SelectIssueAssigneesButton *assigneesButton() const { return m_assigneesButton; }

signals:
    // Carries no value; a receiver has to ask the getters for the current choice.
    void contentTypeChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The list is a new one on each call, but its pointers are to the widgets themselves.
    QList<QWidget *> firstRowWidgets(bool withIssueFields) const;

    TextMessageEditorViewImpl *m_composer;
    // The button pointers have no default value, so the constructor has to set each one before a
    // getter or layout method uses it.
    AttachFilesButton *m_attachFilesButton;
    RecordVoiceMessageButton *m_recordVoiceMessageButton;
    SelectEmoticonButton *m_selectEmoticonButton;
    ShowSnippingToolButton *m_showSnippingToolButton;
    text_message_view_kit::SelectTextMessageTypeButton *m_typeButton;
    text_message_view_kit::SelectMeetingDateTimeDurationButton *m_meetingButton;
    text_message_view_kit::SelectTextMarkupTypeButton *m_markupButton;
    text_message_view_kit::SelectTextMessagePriorityButton *m_priorityButton;
    text_message_view_kit::SelectIssueTypeButton *m_issueTypeButton;
    text_message_view_kit::SelectIssueStatusButton *m_issueStatusButton;
    text_message_view_kit::SelectIssueAssigneesButton *m_assigneesButton;
    // Starts as a single row, which is what isTwoRowLayout() gives until the layout code changes
    // it.
    bool m_isTwoRowLayout = false;
    bool m_isFitting = false;
};

} // namespace text_message_editor_view_impl
