#pragma once

#include "svg_icon/SvgIcon.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class OptionsWidget;
class Profile;
class RestoreDefaultsLabel;
class UiControlChangeWatcher;

// The base of every page of the options window. A page fills its controls from the
// configuration in load(), writes them back in save(), and counts as changed from the
// first edit of a watched control until its next completed load or save. The options
// widget decides when pages load and save; a page never saves by itself. The class
// name of the page's meta-object is its identity, so every page class declares Q_OBJECT.
// A page class that builds its controls in buildControls() gets them only when it is
// first shown, where its options widget builds its pages so; until then it has no
// controls, is neither loaded nor saved, and its stored settings stay as they are.
class OptionsPage : public QWidget
{
    Q_OBJECT

public:
    enum AutoSavePolicy : int {
        AutoSaveDefault = 0, // saved at once in the narrow layout only
        AutoSaveAlways = 1,
        AutoSaveNever = 2,
    };

    OptionsPage(OptionsWidget *optionsWidget, QWidget *parent = nullptr);
    ~OptionsPage() override;

    // Null once the profile of the options widget was deleted.
    Profile *profile() const;
    OptionsWidget *optionsWidget() const { return m_optionsWidget; }

    void watchForChange(QWidget *control);
    void watchForChange(const QList<QWidget *> &controls);

    void setAutoSavePolicy(AutoSavePolicy policy) { m_autoSavePolicy = policy; }
    AutoSavePolicy autoSavePolicy() const { return m_autoSavePolicy; }
    void setIcon(const SvgIcon &icon) { m_icon = icon; }
    const SvgIcon &icon() const { return m_icon; }
    void setTitle(const QString &title) { m_title = title; }
    const QString &title() const { return m_title; }
    const QString &name() const;

    bool hasUnsavedChanges() const { return m_hasUnsavedChanges; }
    bool isLoadingInProgress() const { return m_isLoadingInProgress; }
    void setHasUnsavedChanges(bool hasUnsavedChanges);
    void setRestoreDefaultsEnabled(bool enabled);
    RestoreDefaultsLabel *restoreDefaultsLabel() const;

    // False until the controls of a page built when shown exist.
    bool isBuilt() const { return m_isBuilt; }
    // Builds the controls unless they exist.
    void ensureBuilt();

    void onBeforeLoad();
    void onAfterLoad();
    void onAfterSave();

    // Fills the controls from the stored settings, or from their defaults.
    virtual void load(bool fromDefaults) = 0;
    virtual void save() = 0;

signals:
    void hasUnsavedChangesToggled();

public slots:
    // Brings dependent controls into line with the current values.
    virtual void adjustControls();
    void onOptionChanged();

protected:
    // Called last by the constructor of a page class that overrides buildControls():
    // builds the controls now, or leaves them until the page is first shown.
    void buildNowOrWhenShown();
    // Creates, lays out and connects the page's controls.
    virtual void buildControls();

private:
    AutoSavePolicy m_autoSavePolicy = AutoSaveDefault;
    bool m_hasUnsavedChanges = false;
    bool m_isLoadingInProgress = false;
    bool m_isBuilt = true;
    SvgIcon m_icon;
    QString m_title;
    mutable QString m_name;
    UiControlChangeWatcher *m_changeWatcher;
    QPointer<RestoreDefaultsLabel> m_restoreDefaultsLabel;
    OptionsWidget *m_optionsWidget;
};
