#pragma once

#include "widgets/mspin_box/MSpinBox.h"
#include "widgets/mspin_box/MSpinBoxPrivate.h"
#include "widgets/mspin_box/impl/MSpinBoxTextView.h"

#include "testkit/EventLoopWait.h"

#include <QByteArray>
#include <QString>
#include <QTest>
#include <QWidget>

inline QString shownText(const MSpinBox *box)
{
    return box->d()->textView->text();
}

// Sets LC_ALL for processes started while it lives (death-test children re-run the
// binary, so their QLocale::system() follows it).
class ScopedLocale
{
public:
    explicit ScopedLocale(const char *name)
        : m_had(qEnvironmentVariableIsSet("LC_ALL"))
        , m_old(qgetenv("LC_ALL"))
    {
        qputenv("LC_ALL", name);
    }
    ~ScopedLocale()
    {
        if (m_had)
            qputenv("LC_ALL", m_old);
        else
            qunsetenv("LC_ALL");
    }

private:
    bool m_had;
    QByteArray m_old;
};

// Toolkit buttons take clicks through their click watcher, which must see the pointer
// over them first.
inline void clickButton(QWidget *button)
{
    testkit::waitUntil([button] { return button->isVisible() && !button->visibleRegion().isEmpty(); });
    const QPoint centre(button->width() / 2, button->height() / 2);
    QTest::mouseMove(button, centre);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, centre);
}
