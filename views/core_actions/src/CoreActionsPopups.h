#pragma once

class ViewContext;

// The views that some core actions open but that live in modules above this one (the
// meetings and the task board, the about dialog, the test suite panel). The application
// registers them once at start-up; an unset one leaves its action without effect.
struct CoreActionsPopups
{
    using Popup = void (*)(ViewContext *viewContext);

    Popup showMeetings = nullptr;
    Popup showTaskBoard = nullptr;
    Popup showAboutDialog = nullptr;
    Popup showTestSuitePanel = nullptr;

    static const CoreActionsPopups &registered();
    static void setRegistered(const CoreActionsPopups &popups);
};
