/*
 * Keeps the module's texts in one macro table and declares a static function of Msg for each row.
 * The table takes another macro as its argument and applies it to every row, so the place that
 * expands it decides what a row turns into. A row added to the table is declared here without
 * further edits, but it needs its name and eleven language entries in the fixed order.
 */
#pragma once

#include <QString>

// The texts of the emoticon module, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; nullptr leaves a language to English.
#define OMBRIX_EMOTICONS_TEXTS(X) \
    X(category_smiles, "Emoji", "Emoji", "Emoji", "Emoji", "Emoji", "Emoji", "Эмодзи", "Emoji", "Емодзі", nullptr, "表情符号") \
    X(category_hand_signs, "Hand Signs", "Handzeichen", "Gestos con la mano", "Signes de la main", "Kézjelek", "Semne cu mâna", "Жесты", "El işaretleri", "Жести", nullptr, "手势") \
    X(category_animals_and_nature, "Animals & Nature", "Tiere & Natur", "Animales y naturaleza", "Animaux et nature", "Állatok és természet", "Animale și natură", "Животные и природа", "Hayvanlar ve doğa", "Тварини та природа", nullptr, "动物与自然") \
    X(category_food_and_drink, "Food & Drink", "Essen & Trinken", nullptr, nullptr, nullptr, nullptr, "Еда и напитки", nullptr, nullptr, nullptr, nullptr) \
    X(category_travel_and_places, "Travel & Places", "Reisen & Orte", "Viajes y lugares", "Voyages et lieux", "Utazás és helyek", "Călătorii și locuri", "Путешествия и места", "Seyahat ve yerler", "Подорожі та місця", nullptr, "旅行与地点") \
    X(category_activities, "Activities", "Aktivitäten", "Actividades", "Activités", "Tevékenységek", "Activități", "Занятия", "Etkinlikler", "Заняття", nullptr, "活动") \
    X(category_objects, "Objects", "Objekte", "Objetos", "Objets", "Tárgyak", "Obiecte", "Предметы", "Nesneler", "Предмети", nullptr, "物品") \
    X(category_symbols, "Symbols", "Symbole", "Símbolos", "Symboles", "Szimbólumok", "Simboluri", "Символы", "Semboller", "Символи", nullptr, "符号")

namespace emoticons_impl {

struct Msg
{
// Only the name is used, and the language texts fall into the variadic part: the first row becomes
// static QString category_smiles();
#define OMBRIX_EMOTICONS_TEXT_DECLARE(name, ...) static QString name();
    // The helper macro serves this one line and does not leave the header.
    OMBRIX_EMOTICONS_TEXTS(OMBRIX_EMOTICONS_TEXT_DECLARE)
#undef OMBRIX_EMOTICONS_TEXT_DECLARE
};

} // namespace emoticons_impl
