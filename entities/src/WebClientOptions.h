/*
 * Value type for two server switches with a null state beside them. The switches are stored
 * independently, so the web client can be marked on while the web API is off.
 */
#pragma once

#include <QByteArray>
#include <QString>

// Whether the server's web API and web client are on.
class WebClientOptions
{
public:
    WebClientOptions() = default;
    WebClientOptions(bool isWebApiEnabled, bool isWebClientEnabled);

    static const WebClientOptions &defaultValue();

    bool isNull() const { return m_isNull; }
    bool isWebApiEnabled() const { return m_isWebApiEnabled; }
    bool isWebClientEnabled() const { return m_isWebClientEnabled; }

    bool operator==(const WebClientOptions &other) const;
    bool operator!=(const WebClientOptions &other) const { return !(*this == other); }

    QByteArray toByteArray() const;
    static WebClientOptions fromByteArray(const QByteArray &bytes);

    QString toString() const;

private:
    // Callers that skip isNull() see both features as off on a null object.
    bool m_isNull = true;
    bool m_isWebApiEnabled = false;
    bool m_isWebClientEnabled = false;
};
