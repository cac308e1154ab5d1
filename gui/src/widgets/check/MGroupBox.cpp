/*
 * Builds a section whose title row sits above content supplied by the caller. The title row is
 * placed by hand on resize, while a top contents margin keeps the caller's layout clear of it.
 * Turning the switch sends toggled from the check box through the title widget to the group box,
 * which enables or disables its direct children and then passes the signal on.
 */
#include "widgets/check/MGroupBox.h"

#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "typography/FontUtil.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/info_button/InfoButton.h"
#include "widgets/label/MLabel.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

MGroupBoxTitleWidget::MGroupBoxTitleWidget(QWidget *parent)
    : QWidget(parent)
    , m_titleLabel(new MLabel(this))
    , m_checkBox(new MCheckBox(MCheckBox::ToggleSwitch, this))
    , m_infoButton(new InfoButton(this))
{
    m_titleLabel->setTextElidingEnabled(true);
    QFont font = m_titleLabel->font();
    FontUtil::stepFontSize(1, &font, m_titleLabel);
    font.setWeight(QFont::Bold);
    m_titleLabel->setFont(font);
    updateTitleLabelColor();
    // Content follows this switch even while it is hidden, so it starts checked to leave a plain
    // section enabled. The signal is connected further down, so this first change is not reported.
    m_checkBox->setChecked(true);
    m_checkBox->hide();
    m_infoButton->hide();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleLabel);
    layout->addStretch();
    layout->addWidget(m_checkBox);
    layout->addWidget(m_infoButton);

    // The colour is set explicitly on the label, so it has to be fetched again when the palette
    // changes.
    connect(MPalette::instance(this), &MPalette::changed, this, &MGroupBoxTitleWidget::updateTitleLabelColor);
    connect(m_checkBox, &MCheckBox::toggled, this, &MGroupBoxTitleWidget::toggled);
}

void MGroupBoxTitleWidget::updateTitleLabelColor()
{
    m_titleLabel->setTextColor(MPalette::instance(this)->accentText());
}

void MGroupBoxTitleWidget::setInfoText(const QString &text)
{
    m_infoButton->setText(text);
    m_infoButton->setVisible(!text.isEmpty());
}

void MGroupBoxTitleWidget::setIcon(const SvgIcon &icon)
{
    m_icon = icon;
    adjustLayout();
    update();
}

void MGroupBoxTitleWidget::adjustLayout()
{
    // The icon is painted and not part of the layout, so the left margin makes room for it. The
    // strip is as wide as the row is high, which is why a resize calls this again.
    if (QLayout *l = layout())
        l->setContentsMargins(m_icon.isNull() ? 0 : height(), 0, 0, 0);
}

void MGroupBoxTitleWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    adjustLayout();
}

void MGroupBoxTitleWidget::paintEvent(QPaintEvent *)
{
    if (m_icon.isNull())
        return;
    // For a row 20 high the icon is 16 wide and starts 2 from the top, leaving 4 of the 20-wide
    // margin before the title.
    const int side = static_cast<int>(std::round(0.8 * height()));
    const double ratio = devicePixelRatioF();
    // Rendered at device resolution to stay sharp: 16 logical units at ratio 1.5 become 24 pixels,
    // and the ratio set on the image brings it back to 16 when drawn.
    const int pixels = static_cast<int>(std::round(side * ratio));
    QImage image = m_icon.toImage(QSize(pixels, pixels), Qt::IgnoreAspectRatio);
    image.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(QPoint(0, (height() - side) / 2), image);
}

MGroupBox::MGroupBox(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_title(new MGroupBoxTitleWidget(this))
{
    m_title->titleLabel()->setText(title);
    // Reserves the title's height plus a small gap for layouts, which respect contents margins. It
    // is measured once, here, after the title text is set.
    setContentsMargins(0, DpiInfo(this).dipToLogicalY(2) + m_title->sizeHint().height(), 0, 0);
    // Qt calls slots in the order of connection, so the children are already updated when outside
    // listeners receive toggled.
    connect(m_title, &MGroupBoxTitleWidget::toggled, this, &MGroupBox::adjust);
    connect(m_title, &MGroupBoxTitleWidget::toggled, this, &MGroupBox::toggled);
}

MGroupBox::MGroupBox(QWidget *parent)
    : MGroupBox(QString(), parent)
{
}

QString MGroupBox::title() const
{
    return m_title->titleLabel()->text();
}

void MGroupBox::setTitle(const QString &title)
{
    m_title->titleLabel()->setText(title);
}

void MGroupBox::setIcon(const SvgIcon &icon)
{
    m_title->setIcon(icon);
}

void MGroupBox::setInfoText(const QString &text)
{
    m_title->setInfoText(text);
}

bool MGroupBox::isCheckable() const
{
    return m_title->checkBox()->isVisible();
}

void MGroupBox::setCheckable(bool checkable)
{
    m_title->checkBox()->setVisible(checkable);
    adjust();
}

bool MGroupBox::isChecked() const
{
    return m_title->checkBox()->isChecked();
}

void MGroupBox::setChecked(bool checked)
{
    m_title->checkBox()->setChecked(checked);
}

void MGroupBox::adjust()
{
    const bool enabled = isChecked();
    // Direct children are enough, since disabling a widget also disables its descendants. The
    // title is skipped, or the switch would disable itself and could not be turned on again. This
    // overwrites the enabled state a caller gave a direct child.
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child != m_title)
            child->setEnabled(enabled);
    }
}

QSize MGroupBox::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    // The title is outside the layout, so the inherited hint does not know its width; its height
    // is already covered by the top margin.
    hint.setWidth(std::max(hint.width(), m_title->sizeHint().width()));
    return hint;
}

void MGroupBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_title->setGeometry(0, 0, width(), m_title->sizeHint().height());
}
