/*
 * Merges CA certificates from several sources and installs them on Qt's process-wide default TLS
 * configuration. The full load runs in the caller's thread or as a std::async task whose future is
 * kept here for anyone who must wait for it. Additions from the user's folder wait for that load
 * first, then append only what is new. Both paths read the default configuration, change a copy
 * and write it back, so the order in which they run matters.
 */
#include "CaCertificateLoader.h"

#include "OpenSslUtil.h"
#include "OrderedSet.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSslConfiguration>
#include <QStandardPaths>

#include <future>
#include <mutex>

namespace {

// The background load of the process: set once, then only read.
std::mutex loadMutex;
// Doubles as the started flag: valid() is false until the task is launched and stays true
// afterwards. It is shared so that several threads can each wait on a copy.
std::shared_future<void> backgroundLoad;

} // namespace

void CaCertificateLoader::loadExtraCaCertificates()
{
    OpenSslUtil::loadDefaultProvider();
    QList<QSslCertificate> certificates = collectCaCertificates(
        QSslConfiguration::defaultConfiguration().caCertificates(), systemBundlePaths(), userCaCertificatesFolder());
    // Installed on the default configuration as it is now, not as it was before the
    // parsing: what was added to it meanwhile, from another thread, stays at the end.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    for (const QSslCertificate &certificate : configuration.caCertificates()) {
        if (!certificates.contains(certificate))
            certificates.append(certificate);
    }
    configuration.setCaCertificates(certificates);
    QSslConfiguration::setDefaultConfiguration(configuration);
    qDebug() << QSslConfiguration::defaultConfiguration().caCertificates().size()
             << "ca-certificates are currently in the default SSL configuration.";
}

void CaCertificateLoader::loadExtraCaCertificatesInBackground()
{
    // Held until the future is stored, so that two first calls at the same time start one task.
    const std::lock_guard<std::mutex> locker(loadMutex);
    if (backgroundLoad.valid())
        return;
    // The provider's once-flag wants a single first caller: this thread.
    OpenSslUtil::loadDefaultProvider();
    // The async policy forces a thread; the default policy could put the work off until somebody
    // waits. The future must be stored, since the destructor of a discarded one would block here
    // until the load ends.
    backgroundLoad = std::async(std::launch::async, [] { loadExtraCaCertificates(); }).share();
    // The load ends before the application object unloads the TLS backend and before the
    // process's exit handlers tear OpenSSL down, however soon the application quits.
    qAddPostRoutine(&CaCertificateLoader::waitForExtraCaCertificates);
}

void CaCertificateLoader::waitForExtraCaCertificates()
{
    // Copied under the lock and waited on outside it, so that a long load doesn't hold up other
    // users of the mutex. wait(), unlike get(), does not rethrow an exception of the task.
    std::shared_future<void> load;
    {
        const std::lock_guard<std::mutex> locker(loadMutex);
        load = backgroundLoad;
    }
    if (load.valid())
        load.wait();
}

void CaCertificateLoader::addUserCaCertificates()
{
    // After the bundle, and one reader at a time: each installs what it read over what
    // the last one installed.
    waitForExtraCaCertificates();
    static QMutex mutex;
    const QString folder = userCaCertificatesFolder();
    const QList<QSslCertificate> found = createCaCertificatesFromUserFolder(folder);
    if (found.isEmpty())
        return;
    // Covers everything from reading the default configuration to writing it back. Without it two
    // callers could start from the same list, and the later write would drop what the earlier one
    // added. The files are read before the lock is taken.
    const QMutexLocker locker(&mutex);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> certificates = configuration.caCertificates();
    qsizetype added = 0;
    for (const QSslCertificate &certificate : found) {
        // Checks against the growing list, so a certificate that lies in two files of the folder
        // is added and counted once.
        if (!certificates.contains(certificate)) {
            certificates.append(certificate);
            ++added;
        }
    }
    if (added == 0)
        return;
    configuration.setCaCertificates(certificates);
    QSslConfiguration::setDefaultConfiguration(configuration);
    qDebug() << added << "ca-certificates added from" << folder;
}

QList<QSslCertificate> CaCertificateLoader::collectCaCertificates(const QList<QSslCertificate> &defaults,
                                                                  const QStringList &bundlePaths,
                                                                  const QString &userFolder)
{
    QList<QSslCertificate> certificates = defaults;
    certificates.append(createCaCertificatesFromSystemBundle(bundlePaths));
    certificates.append(createCaCertificatesFromUserFolder(userFolder));
    // Defaults A, B, a bundle with B, C and a folder with A, D become A, B, C, D, with 2 removed.
    const qsizetype removed = OrderedSet<QSslCertificate>::removeDuplicates(&certificates);
    if (removed > 0)
        qDebug() << removed << "duplicated ca-certificates ignored.";
    return certificates;
}

QList<QSslCertificate> CaCertificateLoader::createCaCertificatesFromBundleData(const QByteArray &data)
{
    // Both decoders get the same bytes, and one that doesn't match the format returns an empty
    // list, so the format needs no check beforehand.
    QList<QSslCertificate> certificates = QSslCertificate::fromData(data, QSsl::Pem);
    certificates.append(QSslCertificate::fromData(data, QSsl::Der));
    return certificates;
}

QList<QSslCertificate> CaCertificateLoader::createCaCertificatesFromBundleFile(const QString &filePath)
{
    QFile file(filePath);
    // An unreadable file yields an empty list and a warning, so the other files are still loaded.
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Cannot read file:" << filePath;
        return {};
    }
    const QList<QSslCertificate> certificates = createCaCertificatesFromBundleData(file.readAll());
    if (certificates.isEmpty())
        qCritical() << "No ca-certificates created from bundle file:" << filePath;
    else
        qDebug() << certificates.size() << "ca-certificates created from bundle bundle file:" << filePath;
    return certificates;
}

QList<QSslCertificate> CaCertificateLoader::createCaCertificatesFromSystemBundle()
{
    return createCaCertificatesFromSystemBundle(systemBundlePaths());
}

QList<QSslCertificate> CaCertificateLoader::createCaCertificatesFromSystemBundle(const QStringList &bundlePaths)
{
    QList<QSslCertificate> certificates;
    for (const QString &path : bundlePaths) {
        // A path that doesn't exist on this system is skipped without a warning. A symbolic link
        // to a file counts as a file.
        if (QFileInfo(path).isFile())
            certificates.append(createCaCertificatesFromBundleFile(path));
    }
    return certificates;
}

QList<QSslCertificate> CaCertificateLoader::createCaCertificatesFromUserFolder(const QString &folder)
{
    QList<QSslCertificate> certificates;
    // Needed because QDir takes an empty path as the working directory, whose certificates would
    // then be loaded.
    if (folder.isEmpty())
        return certificates;
    const QDir dir(folder);
    // Without QDir::CaseSensitive the patterns also match names such as "A.PEM". A missing folder
    // gives an empty list.
    const QStringList names = dir.entryList({QStringLiteral("*.pem"), QStringLiteral("*.crt")},
                                            QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &name : names)
        certificates.append(createCaCertificatesFromBundleFile(dir.filePath(name)));
    return certificates;
}

QStringList CaCertificateLoader::systemBundlePaths()
{
    return {QStringLiteral("/etc/ssl/certs/ca-certificates.crt")};
}

QString CaCertificateLoader::userCaCertificatesFolder()
{
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Without this check the suffix alone would name a folder at the root of the file system.
    // Callers take the empty string as no folder.
    if (configHome.isEmpty())
        return QString();
    return configHome + QStringLiteral("/Ombrix/ca-certificates");
}
