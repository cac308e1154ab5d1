#pragma once

#include <QObject>
#include <QString>

class GreenTimer;

namespace main_widget_impl {

// Removes a database folder, at once and then every 100 ms, while files in it may still
// be open; gives up after the 12th attempt. Has no parent and deletes itself.
class DataBaseDirDeleter : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 100;
    static constexpr int kMaxAttemptsBeforeGivingUp = 10;

    explicit DataBaseDirDeleter(const QString &dirPath);

    void start();

public slots:
    void service();

private:
    QString m_dirPath;
    GreenTimer *m_timer = nullptr;
    int m_attemptCount = 0;
};

} // namespace main_widget_impl
