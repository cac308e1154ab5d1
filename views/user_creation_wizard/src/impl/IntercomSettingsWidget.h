#pragma once

#include "IntercomSettings.h"

#include <QWidget>

class QCheckBox;

namespace user_creation_wizard_impl {

// The four intercom switches that the login link may turn on in the opened chat.
class IntercomSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit IntercomSettingsWidget(QWidget *parent);

    IntercomSettings intercomSettings() const;
    QCheckBox *listenCheckBox() const { return m_listen; }
    QCheckBox *talkCheckBox() const { return m_talk; }
    QCheckBox *watchCheckBox() const { return m_watch; }
    QCheckBox *streamCheckBox() const { return m_stream; }

signals:
    void changed();

private slots:
    void onToggled();

private:
    QCheckBox *m_listen;
    QCheckBox *m_talk;
    QCheckBox *m_watch;
    QCheckBox *m_stream;
};

} // namespace user_creation_wizard_impl
