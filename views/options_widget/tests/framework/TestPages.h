#pragma once

#include "OptionsPage.h"

#include "application_config/ApplicationConfig.h"

#include <QCheckBox>
#include <QStringList>
#include <QVBoxLayout>

// A page with one watched check box; it records its loads and saves in a shared log.
// Saving the restart page asks for an application restart.
class RecordingPage : public OptionsPage
{
    Q_OBJECT

public:
    RecordingPage(OptionsWidget *optionsWidget, const QString &title, QStringList *log)
        : OptionsPage(optionsWidget)
        , m_checkBox(new QCheckBox(title, this))
        , m_log(log)
    {
        setTitle(title);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_checkBox);
        watchForChange(m_checkBox);
    }

    void load(bool fromDefaults) override
    {
        m_log->append((fromDefaults ? QStringLiteral("defaults ") : QStringLiteral("load ")) + title());
        m_checkBox->setChecked(fromDefaults ? false : m_stored);
    }
    void save() override
    {
        m_log->append(QStringLiteral("save ") + title());
        m_stored = m_checkBox->isChecked();
        if (m_requiresRestart)
            ApplicationConfig::global()->setAppRestartRequired(true);
    }
    void adjustControls() override { ++m_adjustCount; }

    // A user's edit of the page's control.
    void edit() { m_checkBox->toggle(); }

    QCheckBox *m_checkBox;
    QStringList *m_log;
    bool m_stored = false;
    bool m_requiresRestart = false;
    int m_adjustCount = 0;
};

class GeneralTestPage : public RecordingPage
{
    Q_OBJECT

public:
    GeneralTestPage(OptionsWidget *w, QStringList *log)
        : RecordingPage(w, QStringLiteral("General"), log)
    {
    }
};

class FontsTestPage : public RecordingPage
{
    Q_OBJECT

public:
    FontsTestPage(OptionsWidget *w, QStringList *log)
        : RecordingPage(w, QStringLiteral("Fonts"), log)
    {
    }
};

// Saved only by OK, Apply or "Save", in both layouts.
class LoginTestPage : public RecordingPage
{
    Q_OBJECT

public:
    LoginTestPage(OptionsWidget *w, QStringList *log)
        : RecordingPage(w, QStringLiteral("Login"), log)
    {
        setAutoSavePolicy(AutoSaveNever);
    }
};

// Declares no meta-object of its own, so it shares its parent's name.
class UnnamedFontsTestPage : public FontsTestPage
{
public:
    using FontsTestPage::FontsTestPage;
};
