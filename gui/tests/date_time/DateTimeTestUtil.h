#pragma once

#include "widgets/mspin_box/MSpinBox.h"
#include "widgets/mspin_box/MSpinBoxPrivate.h"
#include "widgets/mspin_box/impl/MSpinBoxTextView.h"

#include <QByteArray>
#include <QString>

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
