#include "impl/CreateDictionaryTask.h"

#include "impl/DummyDictionary.h"
#include "impl/HunspellDictionary.h"
#include "impl/SsceDictionary.h"

#include <QDebug>

namespace spell_checker_impl {

CreateDictionaryTask::CreateDictionaryTask(const DictionaryKey &key)
    : m_key(key)
{
    setAutoDelete(true);
}

void CreateDictionaryTask::run()
{
    SmartRunnable::run();
    // A body that failed leaves the key with a stand-in that accepts every word, as
    // while it loaded, but the load ends.
    if (!m_isDone)
        emit done(new DummyDictionary(m_key));
}

void CreateDictionaryTask::runMonitored()
{
    Dictionary *dictionary = nullptr;
    switch (m_key.info().type()) {
    case DictionaryInfo::Ssce:
        dictionary = new SsceDictionary(m_key);
        break;
    case DictionaryInfo::Hunspell:
        dictionary = new HunspellDictionary(m_key);
        break;
    default:
        qCritical().noquote() << "Unhandled case:" << int(m_key.info().type());
        dictionary = new DummyDictionary(m_key);
        break;
    }
    m_isDone = true;
    emit done(dictionary);
}

} // namespace spell_checker_impl
