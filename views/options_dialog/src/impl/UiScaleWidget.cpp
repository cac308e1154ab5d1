/*
 * Shows the allowed interface scales as a row of buttons and keeps one of them checked. Clicks and
 * calls from outside both end in setUiScalePercent(), which rounds, updates the buttons and then
 * emits the signal.
 */
#include "impl/UiScaleWidget.h"

#include "config_sections/FontsAndUiScaleConfig.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonBar.h"

#include <QVBoxLayout>

namespace options_dialog_impl {

namespace {

// Each button carries its percentage under this name, so its label is never parsed.
const char *const kPercentProperty = "uiScalePercent";

} // namespace

UiScaleWidget::UiScaleWidget(QWidget *parent)
    : QWidget(parent)
    , m_buttonBar(new MButtonBar(this))
{
    for (const int percent : FontsAndUiScaleConfig::uiScalePercentValidValues()) {
        MButton *button = m_buttonBar->addButton(QString::number(percent) + QLatin1Char('%'));
        button->setProperty(kPercentProperty, percent);
        button->setCheckable(true);
        connect(button, &QAbstractButton::clicked, this, &UiScaleWidget::onButtonClicked);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_buttonBar, 0, Qt::AlignLeft);
    setUiScalePercent(100);
}

QList<MButton *> UiScaleWidget::buttons() const
{
    return m_buttonBar->buttons();
}

void UiScaleWidget::setUiScalePercent(int percent)
{
    const int rounded = FontsAndUiScaleConfig::roundUiScalePercentToValidValue(percent);
    // Compared before the member is overwritten. The signal comes last, so a listener finds the
    // new value and the buttons already in step.
    const bool changed = rounded != m_uiScalePercent;
    m_uiScalePercent = rounded;
    // Runs even without a change: clicking the checked button makes Qt uncheck it, and this checks
    // it again. setChecked() does not emit clicked, so there is no recursion.
    for (MButton *button : buttons())
        button->setChecked(button->property(kPercentProperty).toInt() == rounded);
    if (changed)
        emit uiScaleInPercentsChanged();
}

void UiScaleWidget::onButtonClicked()
{
    if (QObject *button = sender())
        setUiScalePercent(button->property(kPercentProperty).toInt());
}

} // namespace options_dialog_impl
