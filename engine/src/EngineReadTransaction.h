#pragma once

#include "Engine.h"

// Holds one read transaction of the engine's store for the scope: the queries made in it
// see one state of the store. Nothing may be changed while it lives.
class EngineReadTransaction
{
public:
    explicit EngineReadTransaction(const Engine *engine) : m_engine(engine) { m_engine->beginReadTransaction(); }
    ~EngineReadTransaction() { m_engine->endReadTransaction(); }
    EngineReadTransaction(const EngineReadTransaction &) = delete;
    EngineReadTransaction &operator=(const EngineReadTransaction &) = delete;

private:
    const Engine *m_engine;
};
