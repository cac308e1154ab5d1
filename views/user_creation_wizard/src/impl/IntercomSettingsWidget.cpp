/*
 * Lays out four check boxes in a two by two grid and turns their states into one settings value. A
 * toggle of any box ends in changed(), which carries no data, so listeners read intercomSettings()
 * again.
 */
#include "impl/IntercomSettingsWidget.h"

#include <QCheckBox>
#include <QGridLayout>

namespace user_creation_wizard_impl {

IntercomSettingsWidget::IntercomSettingsWidget(QWidget *parent)
    : QWidget(parent)
    , m_listen(new QCheckBox(QStringLiteral("Listen"), this))
    , m_talk(new QCheckBox(QStringLiteral("Talk"), this))
    , m_watch(new QCheckBox(QStringLiteral("Watch"), this))
    , m_stream(new QCheckBox(QStringLiteral("Stream"), this))
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_listen, 0, 0);
    layout->addWidget(m_talk, 0, 1);
    layout->addWidget(m_watch, 1, 0);
    layout->addWidget(m_stream, 1, 1);
    // The empty third column takes the spare width and keeps the boxes together at the left.
    layout->setColumnStretch(2, 1);
    for (QCheckBox *box : {m_listen, m_talk, m_watch, m_stream})
        connect(box, &QCheckBox::toggled, this, &IntercomSettingsWidget::onToggled);
}

IntercomSettings IntercomSettingsWidget::intercomSettings() const
{
    // The flags are passed by position: listen, talk, watch, stream.
    return IntercomSettings(m_listen->isChecked(), m_talk->isChecked(), m_watch->isChecked(), m_stream->isChecked());
}

void IntercomSettingsWidget::onToggled()
{
    emit changed();
}

} // namespace user_creation_wizard_impl
