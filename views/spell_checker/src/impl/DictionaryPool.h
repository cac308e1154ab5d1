#pragma once

#include "impl/DictionaryKey.h"

#include <QHash>
#include <QObject>

namespace spell_checker_impl {

class Dictionary;

// Every loaded dictionary of the process, once per key, shared by all profiles. A key
// looked up for the first time gets a stand-in that accepts every word while its
// dictionary loads on the global thread pool; changed() tells when one has loaded or
// the pool was cleared. GUI thread only.
class DictionaryPool : public QObject
{
    Q_OBJECT

public:
    ~DictionaryPool() override;

    static DictionaryPool *global();

    // Never null; valid until the next clear() or until the loaded dictionary replaces
    // the stand-in, so callers ask again for every check.
    Dictionary *find(const DictionaryKey &key);
    // Drops every dictionary; changed() follows on the next turn of the event loop.
    void clear();

    bool contains(const DictionaryKey &key) const { return m_dictionaryByKey.contains(key); }

signals:
    void changed();

public slots:
    void onCreateDictionaryTaskFinished(spell_checker_impl::Dictionary *dictionary);

private:
    DictionaryPool() = default;

    QHash<DictionaryKey, Dictionary *> m_dictionaryByKey;
};

} // namespace spell_checker_impl
