#pragma once

#include <QByteArray>
#include <QIODeviceBase>
#include <QString>

class QFile;
class QObject;
class QResource;

// Whole-file reads, writes and hashes. Failures return false or null and are logged.
class FileUtil
{
public:
    FileUtil() = delete;

    // A new QFile opened in the mode, owned by the caller (or the parent); null on failure.
    static QFile *open(const QString &filePathName, QIODeviceBase::OpenMode openMode, QObject *parent = nullptr);
    // The out array is written only on success.
    static bool readAll(const QString &filePathName, QByteArray *data);
    // Creates or truncates the file and writes exactly these bytes.
    static bool writeAll(const QString &filePathName, const QByteArray &data);
    static bool writeAll(const QString &filePathName, const char *data, int length);
    static bool writeAll(const QString &filePathName, const QResource &resource);
    static bool remove(const QString &filePathName);
    // Closes the file if open, then removes it by its file name.
    static bool remove(QFile *file);
    // h = h * 31 + b over the content's bytes taken as signed; the out value is
    // written only on success.
    static bool int64HashCode(const QString &filePathName, qint64 *hashCode);

    // Content addresses of mobile platforms; inert here.
    static bool containsAndroidContentSchema(const QString &filePathName);
    static QString toAndroidCompatibleUri(const QString &text);
    static QString openModeToAndroidMode(QIODeviceBase::OpenMode openMode);
};
