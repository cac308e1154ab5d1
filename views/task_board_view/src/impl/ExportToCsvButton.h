#pragma once

#include "widgets/button/MButton.h"

class ViewContext;

namespace task_board_view_impl {

class CsvExporter;

// "Export": asks for a file and writes the issues that pass the board's filter to it as
// CSV, grouped by status and by ascending id, on the thread pool.
class ExportToCsvButton : public MButton
{
    Q_OBJECT

public:
    ExportToCsvButton(ViewContext *viewContext, QWidget *parent);

    // Empty when the user cancels.
    QString getSaveFileName();
    // The exporter of the current issues into the file, not yet started.
    CsvExporter *createExporter(const QString &filePath) const;

private slots:
    void onClicked();

private:
    ViewContext *m_viewContext;
};

} // namespace task_board_view_impl
