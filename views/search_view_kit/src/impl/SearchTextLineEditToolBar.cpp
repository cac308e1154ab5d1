/*
 * Shows a match counter, a spinner and a clear button while the line edit has text. The line
 * edit's textChanged signal drives the visibility, and sizeHint follows the same rule, so that the
 * owner can give the space back when the field is empty. The spinner exists only while it is
 * wanted, which makes its pointer the state flag.
 */
#include "impl/SearchTextLineEditToolBar.h"

#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "impl/SearchTextLineEditToolBarBtnStyle.h"
#include "palette/MPalette.h"
#include "widgets/animated_indicators/ProgressSpinner.h"
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>
#include <QLineEdit>

namespace search_view_kit_impl {

SearchTextLineEditToolBar::SearchTextLineEditToolBar(QLineEdit *lineEdit)
    : QWidget(lineEdit)
    , m_lineEdit(lineEdit)
    , m_matchLabel(new MLabel(this))
    , m_clearButton(new MButton(Glyphs::windowClose(), this))
{
    // textChanged reports later changes only, so the initial state is read here.
    setVisible(!lineEdit->text().isEmpty());
    adjustColors();
    m_matchLabel->hide();
    m_clearButton->setStyle(new SearchTextLineEditToolBarBtnStyle(m_clearButton));
    connect(MPalette::instance(this), &MPalette::changed, this, &SearchTextLineEditToolBar::adjustColors);
    connect(m_clearButton, &MButton::clicked, this, &SearchTextLineEditToolBar::onClearTextButtonClicked);
    connect(lineEdit, &QLineEdit::textChanged, this, &SearchTextLineEditToolBar::onLineEditTextChanged);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DpiInfo(this).dipToLogicalX(4));
    layout->addWidget(m_matchLabel, 0, Qt::AlignVCenter);
    layout->addWidget(m_clearButton, 0, Qt::AlignVCenter);
}

void SearchTextLineEditToolBar::adjustColors()
{
    m_matchLabel->setTextColor(MPalette::instance(this)->placeholderText());
}

void SearchTextLineEditToolBar::setCurrentMatchInfo(int index, int count)
{
    // The index is zero-based: index 4 with count 5 reads as 5/5, and -1 with no hits as 0/0.
    m_matchLabel->setText(QStringLiteral("%1/%2").arg(index + 1).arg(count));
    m_matchLabel->show();
}

void SearchTextLineEditToolBar::setSearchProgressSpinnerVisible(bool visible)
{
    if (visible && !m_progressSpinner) {
        m_progressSpinner = new ProgressSpinner(this);
        m_progressSpinner->setFixedSize(DpiInfo(this).dipToLogical(QSize(16, 16)));
        // Position 1 lies between the counter and the clear button. The cast holds because the
        // constructor installs a QHBoxLayout.
        static_cast<QHBoxLayout *>(layout())->insertWidget(1, m_progressSpinner, 0, Qt::AlignVCenter);
    } else if (!visible && m_progressSpinner) {
        // Deleting the widget also takes it out of the layout; the pointer must be nulled so that
        // the next call can create a new one.
        delete m_progressSpinner;
        m_progressSpinner = nullptr;
    }
}

QSize SearchTextLineEditToolBar::sizeHint() const
{
    if (m_lineEdit->text().isEmpty())
        return QSize(0, 0);
    return QWidget::sizeHint();
}

void SearchTextLineEditToolBar::onLineEditTextChanged(const QString &text)
{
    setVisible(!text.isEmpty());
}

void SearchTextLineEditToolBar::onClearTextButtonClicked()
{
    m_matchLabel->hide();
    // Clearing emits textChanged, which hides this bar and lets other listeners react as if the
    // text had been deleted by typing.
    m_lineEdit->clear();
}

} // namespace search_view_kit_impl
