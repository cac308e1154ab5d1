/*
 * Declares the concrete search box, whose parts are children owned through Qt's parent chain; the
 * raw pointers to them own nothing.
 */
#pragma once

#include "SearchWidget.h"

class GreenTimer;
class MButton;

namespace search_view_kit_impl {

class SearchHelper;
class SearchOptionsWidget;
class SearchTextLineEdit;

// Collects the phrase, debounces it, and shows the hit counter and the search's progress;
// Escape, released, closes it.
class SearchWidgetImpl : public SearchWidget
{
    Q_OBJECT

public:
    // The wait after the last edit, in milliseconds.
    static constexpr int DebounceMs = 1500;

    SearchWidgetImpl(ViewContext *viewContext, QWidget *parent);

    SearchHelper *searchHelper() const { return m_searchHelper; }
    SearchTextLineEdit *lineEdit() const { return m_lineEdit; }
    MButton *previousHitButton() const { return m_previousHitButton; }
    MButton *nextHitButton() const { return m_nextHitButton; }
    SearchOptionsWidget *optionsWidget() const { return m_optionsWidget; }
    GreenTimer *debounceTimer() const { return m_debounceTimer; }

public slots:
    // Reads the phrase and the scope from the widgets at the moment of the call, so a timer or a
    // key press can trigger it without arguments.
    void requestSearch();
    void saveConfig();
    void onSearchTextChanged(const QString &text);
    void onSearchResultsChanged();

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Not owned; gives access to the profile when the phrase is saved.
    ViewContext *m_viewContext;
    SearchHelper *m_searchHelper;
    SearchTextLineEdit *m_lineEdit;
    MButton *m_previousHitButton;
    MButton *m_nextHitButton;
    SearchOptionsWidget *m_optionsWidget;
    // Shared by edits and scope changes, so a later start replaces a pending one.
    GreenTimer *m_debounceTimer;
};

} // namespace search_view_kit_impl
