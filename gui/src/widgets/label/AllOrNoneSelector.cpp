/*
 * Builds two clickable labels side by side and passes their clicks on as allClicked and
 * noneClicked. It keeps no selection state, so the owner does the checking and decides which word
 * is enabled.
 */
#include "widgets/label/AllOrNoneSelector.h"

#include "dpi/DpiInfo.h"
#include "internationalization/Tr.h"
#include "typography/FontUtil.h"
#include "widgets/label/MLabel.h"

#include <QHBoxLayout>

namespace {

const Tr &allText()
{
    // Built on first use, so no Tr object is constructed during static initialization.
    static const Tr text{{Tr::English, "All"}, {Tr::German, "Alle"}};
    return text;
}

const Tr &noneText()
{
    static const Tr text{{Tr::English, "None"}, {Tr::German, "Keine"}};
    return text;
}

} // namespace

AllOrNoneSelector::AllOrNoneSelector(QWidget *parent)
    : QWidget(parent)
    , m_all(new MLabel(this))
    , m_none(new MLabel(this))
{
    // The translation is read once, at construction.
    m_all->setText(allText().text());
    m_none->setText(noneText().text());
    for (MLabel *label : {m_all, m_none}) {
        label->setClickable(true);
        FontUtil::stepFontSize(1, label);
    }
    connect(m_all, &MLabel::clicked, this, &AllOrNoneSelector::allClicked);
    connect(m_none, &MLabel::clicked, this, &AllOrNoneSelector::noneClicked);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DpiInfo(this).dipToLogicalX(8));
    layout->addWidget(m_all);
    layout->addWidget(m_none);
}

void AllOrNoneSelector::setAllEnabled(bool enabled)
{
    // MLabel paints a disabled word in a faded colour, so no extra styling is needed here.
    m_all->setEnabled(enabled);
}

void AllOrNoneSelector::setNoneEnabled(bool enabled)
{
    m_none->setEnabled(enabled);
}
