/*
 * Builds the emoticon panel: an area of emoticon lists on top, a line, and a bar of category icons
 * below. The constructor makes one icon and one list per category name, and a category chosen in
 * the bar goes by signal to setCurrentIndex of the list area. An emoticon picked in a list is
 * passed on as the panel's own signal. Size hints are computed from the sizes the two areas
 * report, and the palette follows MPalette.
 */
#include "impl/EmoticonsWidgetImpl.h"

#include "EmoticonList.h"
#include "dpi/DpiInfo.h"
#include "impl/EmoticonCategoriesScrollArea.h"
#include "impl/EmoticonListScrollArea.h"
#include "impl/EmoticonListWidget.h"
#include "impl/EmoticonsCategoryWidget.h"
#include "palette/MPalette.h"

#include <QVBoxLayout>

namespace emoticons_impl {

namespace {

constexpr int kEmoticonSizeInDip = 32;
constexpr int kEmoticonSpacingInDip = 10;
constexpr int kCategoryIconSizeInDip = 24;
constexpr int kCategorySpacingInDip = 10;
// Hints never grow with sizes above this.
constexpr int kHintSizeCapInDip = 32;

} // namespace

EmoticonsWidgetImpl::EmoticonsWidgetImpl(QWidget *parent)
    : EmoticonsWidget(parent)
    , m_listArea(new EmoticonListScrollArea(this))
    , m_categoryBar(new EmoticonCategoriesScrollArea(this))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    setLineWidth(1);
    m_categoryBar->setSpacingInDip(kCategorySpacingInDip);
    m_categoryBar->setIconSizeInDip(kCategoryIconSizeInDip);

    // An icon and its list are added in the same pass, so both areas are filled in the same order
    // and one index fits both.
    for (const QString &name : EmoticonList::instance()->categoryNames()) {
        auto *categoryWidget = new EmoticonsCategoryWidget(name, m_categoryBar);
        auto *listWidget = new EmoticonListWidget(name, m_listArea);
        listWidget->setEmoticonSize(kEmoticonSizeInDip);
        listWidget->setEmoticonSpacing(kEmoticonSpacingInDip);
        m_categoryBar->addEmoticonsCategoryWidget(categoryWidget);
        m_listArea->addEmoticonsListWidget(listWidget);
        connect(listWidget, &EmoticonListWidget::emoticonSelected, this, &EmoticonsWidget::emoticonSelected);
    }

    m_listArea->show();
    m_categoryBar->show();
    auto *separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setLineWidth(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_listArea, 1);
    layout->addWidget(separator, 0, Qt::AlignBottom);
    layout->addWidget(m_categoryBar);

    connect(m_categoryBar, &EmoticonCategoriesScrollArea::categorySelected, m_listArea,
            &EmoticonListScrollArea::setCurrentIndex);
    if (m_categoryBar->emoticonsCategoryWidgetsCount() > 0) {
        m_categoryBar->selectCategory(0);
        m_listArea->setCurrentIndex(0);
    }

    // The signal reports later changes only, so the palette is applied once by hand.
    refreshPalette();
    connect(MPalette::instance(this), &MPalette::changed, this, &EmoticonsWidgetImpl::refreshPalette);
}

QSize EmoticonsWidgetImpl::sizeHint() const
{
    const int s = qMin(m_listArea->emoticonsSize(), kHintSizeCapInDip);
    const int p = m_listArea->spacing();
    const int c = qMin(m_categoryBar->iconSizeInDip(), kHintSizeCapInDip);
    const int e = m_categoryBar->spacingInDip();
    // Room for six items and seven gaps per row: with emoticons 32, icons 24 and both spacings 10,
    // the width is max(214, 262) + 10 = 272 and the height 160 + 60 + 24 + 20 + 10 = 274.
    const int width = qMax(6 * c + 7 * e, 6 * s + 7 * p) + 10;
    const int height = 5 * s + 6 * p + c + 2 * e + 10;
    return DpiInfo(this).dipToLogicalSize(width, height);
}

QSize EmoticonsWidgetImpl::minimumSizeHint() const
{
    const int b = m_listArea->emoticonsSize();
    const int c = m_categoryBar->iconSizeInDip();
    // Sizes count in full here, without the cap of sizeHint: 32 and 24 give 52 by 76.
    return DpiInfo(this).dipToLogicalSize(qMax(b, c) + 20, b + c + 20);
}

void EmoticonsWidgetImpl::setEmoticonsSizeInDip(int size)
{
    for (int i = 0; i < m_listArea->count(); ++i)
        m_listArea->widgetAt(i)->setEmoticonSize(size);
}

void EmoticonsWidgetImpl::setCategoryIconSizeInDip(int size)
{
    m_categoryBar->setIconSizeInDip(size);
}

void EmoticonsWidgetImpl::refreshPalette()
{
    const MPalette *palette = MPalette::instance(this);
    QPalette qpalette = palette->qpalette();
    // Only a light palette gets a white window; the change is made on a local copy.
    if (!palette->isDark())
        qpalette.setColor(QPalette::Window, Qt::white);
    setPalette(qpalette);
}

} // namespace emoticons_impl
