#pragma once

#include <QtGlobal>

// Settings of a profile's model.
class ModelConfig
{
public:
    ModelConfig() = default; // null, timeout 0
    explicit ModelConfig(qint64 cameraSnapshotTimeout) : m_isNull(false), m_cameraSnapshotTimeout(cameraSnapshotTimeout) {}

    bool isNull() const { return m_isNull; }
    // Milliseconds a user's camera snapshot stays before it expires.
    qint64 cameraSnapshotTimeout() const { return m_cameraSnapshotTimeout; }

private:
    bool m_isNull = true;
    qint64 m_cameraSnapshotTimeout = 0;
};
