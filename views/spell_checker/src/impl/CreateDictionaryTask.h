#pragma once

#include "impl/DictionaryKey.h"

#include "SmartRunnable.h"

#include <QObject>

namespace spell_checker_impl {

class Dictionary;

// Builds one dictionary on a thread of the global pool and hands it over with done(),
// which always comes exactly once. Made in the GUI thread without a parent; the pool
// deletes it after it ran.
class CreateDictionaryTask : public QObject, public SmartRunnable
{
    Q_OBJECT

public:
    explicit CreateDictionaryTask(const DictionaryKey &key);

    void runMonitored() override;
    void run() override;

signals:
    // Emitted on the worker thread; the receiver owns the dictionary.
    void done(spell_checker_impl::Dictionary *dictionary);

private:
    DictionaryKey m_key;
    bool m_isDone = false;
};

} // namespace spell_checker_impl
