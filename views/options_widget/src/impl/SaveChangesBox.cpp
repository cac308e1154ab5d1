/*
 * Builds a centred popup box with a question and two buttons, both of which end in answer(). That
 * method takes the box away and passes the choice on through done().
 */
#include "impl/SaveChangesBox.h"

#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/label/MLabel.h"
#include "widgets/popup_box/PopupBoxSection.h"

#include <QBoxLayout>

namespace options_widget_impl {

SaveChangesBox::SaveChangesBox(QWidget *parent)
    : PopupBox(parent)
    , m_saveButton(new MButton(TrCommon::save(), this))
    , m_dontSaveButton(new MButton(TrCommon::dontSave(), this))
{
    setCenterAligned(true);
    auto *section = new PopupBoxSection(this);
    auto *title = new MLabel(QStringLiteral("Unsaved changes"), section);
    auto *text = new MLabel(QStringLiteral("You have unsaved changes.\r\n\r\nDo you want to save them?"), section);
    // Lets the long question break into lines instead of setting the width of the box.
    text->setWordWrapEnabled(true);
    m_saveButton->setStyle(MButtonStyleBase::global());
    m_dontSaveButton->setStyle(MButtonStyleBase::global());
    connect(m_saveButton, &QAbstractButton::clicked, this, [this] { answer(true); });
    connect(m_dontSaveButton, &QAbstractButton::clicked, this, [this] { answer(false); });

    const DpiInfo dpi(this);
    auto *sectionLayout = new QVBoxLayout(section);
    sectionLayout->setContentsMargins(dpi.dipToLogicalMargins(16));
    sectionLayout->addWidget(title, 0, Qt::AlignHCenter);
    sectionLayout->addWidget(text);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_dontSaveButton);
    buttons->addWidget(m_saveButton);
    sectionLayout->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(section);
}

// Hides the box before announcing the answer, so a slot that runs long or opens another box does
// not have this one in the way. Deletion is deferred because the call comes from the clicked
// signal of a button that the box owns.
void SaveChangesBox::answer(bool isSaveRequested)
{
    hide();
    deleteLater();
    emit done(isSaveRequested);
}

} // namespace options_widget_impl
