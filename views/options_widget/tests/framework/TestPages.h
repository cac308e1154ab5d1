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

// Builds its one watched check box when first shown, where the options widget builds
// its pages so; it records its builds, loads and saves in a shared log.
class BuiltWhenShownTestPage : public OptionsPage
{
    Q_OBJECT

public:
    BuiltWhenShownTestPage(OptionsWidget *optionsWidget, const QString &title, QStringList *log)
        : OptionsPage(optionsWidget)
        , m_log(log)
    {
        setTitle(title);
        buildNowOrWhenShown();
    }

    void load(bool fromDefaults) override
    {
        m_log->append(QStringLiteral("load ") + title());
        m_checkBox->setChecked(fromDefaults ? false : m_stored);
    }
    void save() override
    {
        m_log->append(QStringLiteral("save ") + title());
        m_stored = m_checkBox->isChecked();
    }

    QCheckBox *m_checkBox = nullptr;
    QStringList *m_log;
    bool m_stored = true;

protected:
    void buildControls() override
    {
        m_log->append(QStringLiteral("build ") + title());
        m_checkBox = new QCheckBox(title(), this);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_checkBox);
        watchForChange(m_checkBox);
    }
};

class FirstBuiltWhenShownPage : public BuiltWhenShownTestPage
{
    Q_OBJECT

public:
    using BuiltWhenShownTestPage::BuiltWhenShownTestPage;
};

class SecondBuiltWhenShownPage : public BuiltWhenShownTestPage
{
    Q_OBJECT

public:
    using BuiltWhenShownTestPage::BuiltWhenShownTestPage;
};

class ThirdBuiltWhenShownPage : public BuiltWhenShownTestPage
{
    Q_OBJECT

public:
    using BuiltWhenShownTestPage::BuiltWhenShownTestPage;
};

// Declares no meta-object of its own, so it shares its parent's name.
class UnnamedFontsTestPage : public FontsTestPage
{
public:
    using FontsTestPage::FontsTestPage;
};
