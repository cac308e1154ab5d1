#pragma once

#include "widgets/button/MAction.h"

class ModelEvent;
class TextMessageWidgetNeeds;

namespace text_message_widget_impl {

// The message's whole plain text on the clipboard.
class CopyMessageAction : public MAction
{
    Q_OBJECT

public:
    CopyMessageAction(TextMessageWidgetNeeds *needs, QObject *parent);

private slots:
    void onTriggered();

private:
    TextMessageWidgetNeeds *m_needs;
};

// The message pane's selection on the clipboard; shown only while there is one.
class CopySelectionAction : public MAction
{
    Q_OBJECT

public:
    CopySelectionAction(TextMessageWidgetNeeds *needs, QObject *parent);

private slots:
    void onTriggered();

private:
    TextMessageWidgetNeeds *m_needs;
};

class SelectMessageAction : public MAction
{
    Q_OBJECT

public:
    SelectMessageAction(TextMessageWidgetNeeds *needs, QObject *parent);

private slots:
    void onTriggered();

private:
    TextMessageWidgetNeeds *m_needs;
};

// Marks the message's unread comments read; shown only while there are some.
class MarkAllCommentsAsReadAction : public MAction
{
    Q_OBJECT

public:
    MarkAllCommentsAsReadAction(TextMessageWidgetNeeds *needs, QObject *parent);

    void refresh();

private slots:
    void onModelEvent(const ModelEvent &event);
    void onTriggered();

private:
    TextMessageWidgetNeeds *m_needs;
};

} // namespace text_message_widget_impl
