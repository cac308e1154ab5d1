#pragma once

#include <QWidget>

class EngineEvent;
class MLabel;
class QBoxLayout;
class MouseClickWatcher;
class MouseClickWatcherEvent;
class SvgIconWidget;
class TextMessage;
class TextMessageWidgetNeeds;

namespace text_message_widget_impl {

// The time of a message in its bubble: the time of day and a pencil when it was edited,
// or, after a click, the creation and edit lines with their dates; a click goes back.
class TextMessageTimeLabel : public QWidget
{
    Q_OBJECT

public:
    TextMessageTimeLabel(TextMessageWidgetNeeds *needs, QWidget *parent);

    bool isExpanded() const { return m_isExpanded; }
    MLabel *timeLabel() const { return m_timeLabel; }
    // Null until the message is shown edited in the compact mode.
    SvgIconWidget *editedIcon() const { return m_editedIcon; }
    // Null until first expanded.
    MLabel *createdLabel() const { return m_createdLabel; }
    MLabel *editedLabel() const { return m_editedLabel; }

    void refresh(const TextMessage &textMessage);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void onUnderMouseChanged(const MouseClickWatcherEvent &event);
    void onClicked();
    void onEngineEvent(const EngineEvent &event);

private:
    void layoutControls();
    void ensureEditedIcon();
    void ensureExpandedLabels();
    void adjustEditedIcon();
    int contrastLevel() const;
    MouseClickWatcher *clickWatcher() const;

    TextMessageWidgetNeeds *m_needs;
    MLabel *m_timeLabel;
    SvgIconWidget *m_editedIcon = nullptr;
    MLabel *m_createdLabel = nullptr;
    MLabel *m_editedLabel = nullptr;
    QBoxLayout *m_row = nullptr;
    QBoxLayout *m_column = nullptr;
    bool m_isExpanded = false;
};

} // namespace text_message_widget_impl
