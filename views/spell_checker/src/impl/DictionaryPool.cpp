#include "impl/DictionaryPool.h"

#include "impl/CreateDictionaryTask.h"
#include "impl/DummyDictionary.h"

#include <QThreadPool>
#include <QTimer>

#include <memory>

namespace spell_checker_impl {

DictionaryPool::~DictionaryPool()
{
    qDeleteAll(m_dictionaryByKey);
}

DictionaryPool *DictionaryPool::global()
{
    static DictionaryPool pool;
    return &pool;
}

Dictionary *DictionaryPool::find(const DictionaryKey &key)
{
    if (Dictionary *dictionary = m_dictionaryByKey.value(key))
        return dictionary;
    auto *placeholder = new DummyDictionary(key);
    m_dictionaryByKey.insert(key, placeholder);

    auto *task = new CreateDictionaryTask(key);
    // Queued to the GUI thread. The dictionary travels in an owner that frees it when
    // the call never runs (the pool destroyed at exit with the call still posted).
    connect(task, &CreateDictionaryTask::done, task, [this](Dictionary *dictionary) {
        auto owner = std::make_shared<std::unique_ptr<Dictionary>>(dictionary);
        QMetaObject::invokeMethod(this, [this, owner] { onCreateDictionaryTaskFinished(owner->release()); },
                                  Qt::QueuedConnection);
    }, Qt::DirectConnection);
    QThreadPool::globalInstance()->start(task, 0);
    return placeholder;
}

void DictionaryPool::clear()
{
    qDeleteAll(m_dictionaryByKey);
    m_dictionaryByKey.clear();
    QTimer::singleShot(0, this, &DictionaryPool::changed);
}

void DictionaryPool::onCreateDictionaryTaskFinished(Dictionary *dictionary)
{
    if (!dictionary)
        return;
    delete m_dictionaryByKey.take(dictionary->key());
    m_dictionaryByKey.insert(dictionary->key(), dictionary);
    emit changed();
}

} // namespace spell_checker_impl
