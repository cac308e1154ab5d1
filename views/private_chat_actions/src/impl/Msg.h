#pragma once

#include <QString>

// The texts of the private chat actions, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; nullptr leaves a language out, which
// then shows the English text.
#define OMBRIX_PRIVATE_CHAT_TEXTS(X) \
    X(createPrivateChat, "Create Private Chat", "Privaten Chat erstellen", "Crear chat privado", "Créer un chat privé", "Privát csevegés létrehozása", "Creează chat privat", "Создать личный чат", "Özel sohbet oluştur", "Створити особистий чат", nullptr, "创建私聊") \
    X(findPeople, "Find People", "Personen suchen", "Buscar personas", "Rechercher des personnes", "Személyek keresése", "Caută persoane", "Найти людей", "Kişi bul", "Знайти людей", nullptr, "查找联系人") \
    X(openExistingChat, "Open existing chat", "Bestehenden Chat öffnen", "Abrir el chat existente", "Ouvrir le chat existant", "Meglévő csevegés megnyitása", "Deschide chatul existent", "Открыть существующий чат", "Mevcut sohbeti aç", "Відкрити наявний чат", nullptr, "打开现有聊天") \
    X(startNewPrivateChat, "Start new private chat", "Neuen privaten Chat beginnen", "Iniciar un chat privado", "Démarrer un chat privé", "Új privát csevegés indítása", "Începe un chat privat nou", "Начать новый личный чат", "Yeni özel sohbet başlat", "Почати новий особистий чат", nullptr, "开始新的私聊")

namespace private_chat_actions_impl {

struct Msg
{
#define OMBRIX_PRIVATE_CHAT_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_PRIVATE_CHAT_TEXTS(OMBRIX_PRIVATE_CHAT_TEXT_DECLARE)
#undef OMBRIX_PRIVATE_CHAT_TEXT_DECLARE
};

} // namespace private_chat_actions_impl
