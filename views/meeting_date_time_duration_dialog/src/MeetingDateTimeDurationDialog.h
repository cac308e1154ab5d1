#pragma once

#include "DateTimeDuration.h"

#include <QWidget>

class DateTimeDurationWidget;
class EngineEvent;
class MButton;
class ViewContext;

// Sets when a meeting starts and how long it lasts. In value mode it edits a value for
// its caller (Apply emits accepted); in message mode it edits the meeting of a stored
// message (Apply sends the change when there is one) and closes itself when the message
// goes away or stops being a meeting. Apply closes it in both modes.
class MeetingDateTimeDurationDialog : public QWidget
{
    Q_OBJECT

public:
    MeetingDateTimeDurationDialog(const DateTimeDuration &dateTimeDuration, QWidget *parent);
    MeetingDateTimeDurationDialog(ViewContext *viewContext, qint64 textMessageId, QWidget *parent);
    ~MeetingDateTimeDurationDialog() override;

    // The value the dialog started from: null in message mode while the message holds no
    // meeting.
    DateTimeDuration currentDateTimeDuration() const;
    // The value in the inputs; never null.
    DateTimeDuration newDateTimeDuration() const;

    DateTimeDurationWidget *input() const { return m_input; }
    MButton *applyButton() const { return m_applyButton; }
    MButton *nowButton() const { return m_nowButton; }
    MButton *revertButton() const { return m_revertButton; }

signals:
    // Value mode: Apply was pressed; read newDateTimeDuration meanwhile.
    void accepted();

private:
    void createControls();
    void relayout();
    void connectControls();
    void reset();
    void adjustControls();
    void onNowButtonClicked();
    void onApplyButtonClicked();
    void onEngineEvent(const EngineEvent &event);
    void refreshFromModel();
    bool isMessageMode() const { return m_viewContext != nullptr; }

    ViewContext *m_viewContext = nullptr;
    qint64 m_textMessageId = -1;
    DateTimeDuration m_dateTimeDuration;
    DateTimeDurationWidget *m_input = nullptr;
    MButton *m_applyButton = nullptr;
    MButton *m_nowButton = nullptr;
    MButton *m_revertButton = nullptr;
};
