#pragma once

#include <QList>
#include <QStackedWidget>
#include <QWidget>

class MButton;
class OptionsPage;

namespace options_widget_impl {

// The stack of pages, each in its own scroll area, in the order they were added. It
// refuses a page without a title or whose name is already present. A page not built
// yet stands in the stack without a scroll area until it is built.
class OptionsPageStackedWidget : public QStackedWidget
{
public:
    explicit OptionsPageStackedWidget(QWidget *parent);

    int addOptionsPage(OptionsPage *page);
    // Moves a page that stands in the stack by itself into a scroll area at its place.
    void putInScrollArea(OptionsPage *page);
    QList<OptionsPage *> optionsPages() const;
    OptionsPage *findOptionsPageByIndex(int index) const;
    int indexOfOptionsPage(const QString &name) const;
    OptionsPage *findOptionsPageByName(const QString &name) const;
    void setCurrentOptionsPage(const QString &name);
    OptionsPage *currentOptionsPage() const;

    // On: the size hint no longer follows the pages built later (see sizeHint).
    void setStableSizeHint(bool stable) { m_isSizeHintStable = stable; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;

private:
    bool m_isSizeHintStable = false;
};

// The right-hand part of the options window: the page stack and the Revert, OK,
// Cancel and Apply buttons, whose clicks it announces.
class OptionsPageView : public QWidget
{
    Q_OBJECT

public:
    explicit OptionsPageView(QWidget *parent);

    void addOptionsPage(OptionsPage *page);
    OptionsPage *currentOptionsPage() const;
    QList<OptionsPage *> optionsPages() const;
    OptionsPage *findOptionsPage(const QString &name) const;
    void setCurrentOptionsPage(const QString &name);
    void setStableSizeHint(bool stable);
    void putInScrollArea(OptionsPage *page);
    void setButtonsVisible(bool visible);
    void setApplyAndRevertButtonsEnabled(bool enabled);
    void adjustOptionsPagesControls();
    QList<OptionsPage *> optionsPagesWithUnsavedChanges() const;

    MButton *revertButton() const { return m_revertButton; }
    MButton *okButton() const { return m_okButton; }
    MButton *cancelButton() const { return m_cancelButton; }
    MButton *applyButton() const { return m_applyButton; }

    QSize sizeHint() const override;

signals:
    void okButtonClicked();
    void cancelButtonClicked();
    void revertButtonClicked();
    void applyButtonClicked();

private:
    OptionsPageStackedWidget *m_pageStack;
    MButton *m_revertButton;
    MButton *m_okButton;
    MButton *m_cancelButton;
    MButton *m_applyButton;
};

} // namespace options_widget_impl
