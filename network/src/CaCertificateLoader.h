#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>

// Widens the CA certificates that TLS connections trust: the toolkit's defaults, the
// system bundle and the PEM files in the user's own folder, installed once per process
// as the default TLS configuration; the user's folder is read again before every
// connection attempt, so that a CA put there takes effect without a restart. Nothing is
// compiled in as trusted.
class CaCertificateLoader
{
public:
    CaCertificateLoader() = delete;

    // Run once per process, before the first TLS connection.
    static void loadExtraCaCertificates();
    // The same on a thread of its own, so that the caller does not wait for the parsing of
    // the bundle; the first call of the process starts it, later calls do nothing. Call it
    // from the GUI thread.
    static void loadExtraCaCertificatesInBackground();
    // Returns when a load started in the background has ended, at once when none was
    // started. TLS connections call it before they connect.
    static void waitForExtraCaCertificates();
    // Adds the certificates of the user's folder that the default TLS configuration does
    // not hold yet (a certificate removed from the folder stays trusted until the next
    // start). Reads files: call it off the GUI thread. Thread-safe.
    static void addUserCaCertificates();

    // The defaults, then the bundle files, then the user folder's files; each certificate
    // once, at its first place.
    static QList<QSslCertificate> collectCaCertificates(const QList<QSslCertificate> &defaults,
                                                        const QStringList &bundlePaths, const QString &userFolder);

    // PEM certificates in order, then a DER certificate.
    static QList<QSslCertificate> createCaCertificatesFromBundleData(const QByteArray &data);
    static QList<QSslCertificate> createCaCertificatesFromBundleFile(const QString &filePath);
    static QList<QSslCertificate> createCaCertificatesFromSystemBundle();
    static QList<QSslCertificate> createCaCertificatesFromSystemBundle(const QStringList &bundlePaths);
    // Every "*.pem" and "*.crt" file of the folder, in name order.
    static QList<QSslCertificate> createCaCertificatesFromUserFolder(const QString &folder);

    static QStringList systemBundlePaths();
    // $XDG_CONFIG_HOME/Ombrix/ca-certificates
    static QString userCaCertificatesFolder();
};
