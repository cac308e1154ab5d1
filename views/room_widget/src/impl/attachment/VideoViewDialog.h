#pragma once

#include <QDialog>

class FileViewer;

namespace room_widget_impl {

// A window of its own for a video attachment, on black; closing it deletes it and the
// viewer.
class VideoViewDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VideoViewDialog(FileViewer *viewer);

    FileViewer *viewer() const { return m_viewer; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    FileViewer *m_viewer;
};

} // namespace room_widget_impl
