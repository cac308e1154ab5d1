/*
 * Builds one row with a title, a copy button beside it and the value below. The value label is the
 * only place the value is kept: setInfo() writes it, and info() and the copy button read it back.
 * The title goes straight to its own label in the same way.
 */
#include "impl/AttachmentInfoWidget.h"

#include "internationalization/TrCommon.h"
#include "palette/MPalette.h"
#include "typography/FontUtil.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/label/MLabel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace attachment_actions_impl {

AttachmentInfoWidget::AttachmentInfoWidget(QWidget *parent)
    : QWidget(parent)
    , m_titleLabel(new MLabel(this))
    , m_valueLabel(new MLabel(this))
    , m_copyButton(new MButton(TrCommon::copy(), this))
{
    m_copyButton->setToolTip(TrCommon::copy());
    m_copyButton->setStyle(MButtonStyleLight::global());
    FontUtil::stepFontSize(2, m_titleLabel);
    // Copying reads text(), which has to stay the whole value while the label draws a shortened
    // one.
    m_valueLabel->setTextElidingEnabled(true);
    if (MPalette *palette = MPalette::instance(this)) {
        connect(palette, &MPalette::changed, this, [this] {
            if (MPalette *current = MPalette::instance(this))
                m_titleLabel->setTextColor(current->accent());
        });
    }
    // The text is read at the click, so a value set or replaced after construction is the one
    // copied.
    connect(m_copyButton, &MButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_valueLabel->text(), QClipboard::Clipboard); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *titleRow = new QHBoxLayout();
    titleRow->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 against 0 gives the spare width to the title and keeps the button at the end of
    // the row.
    titleRow->addWidget(m_titleLabel, 1);
    titleRow->addWidget(m_copyButton, 0);
    layout->addLayout(titleRow);
    layout->addWidget(m_valueLabel);
}

void AttachmentInfoWidget::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
}

void AttachmentInfoWidget::setInfo(const QString &info)
{
    m_valueLabel->setText(info);
}

QString AttachmentInfoWidget::info() const
{
    return m_valueLabel->text();
}

} // namespace attachment_actions_impl
