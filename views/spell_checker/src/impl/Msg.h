/*
 * Keeps the spelling page's texts in a macro table and turns its rows into static functions that
 * return a QString. The table takes another macro as its argument and applies it to every row:
 * here that declares the members of Msg, and Msg.cpp passes a different macro over the same rows.
 * A new text therefore needs one new row and no separate declaration. The first column is the name
 * callers write, as in Msg::choose_languages(), so renaming it means changing those calls too. The
 * eleven texts after it are told apart by position alone, so a language without a text keeps its
 * place with nullptr.
 */
#pragma once

#include <QString>

// The texts of the spelling page, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals. Romanian shows the English texts.
#define OMBRIX_SPELL_CHECKER_TEXTS(X) \
    X(spelling, "Spelling", "Rechtschreibung", "Ortografía", "Orthographe", "Helyesírás", nullptr, "Орфография", "Yazım", "Орфографія", "Chính tả", "拼写") \
    X(disable_instant_spelling_check, "Disable instant spelling check", "Sofortige Rechtschreibprüfung deaktivieren", "Desactivar la revisión ortográfica instantánea", "Désactiver la vérification orthographique instantanée", "Azonnali helyesírás-ellenőrzés kikapcsolása", nullptr, "Отключить мгновенную проверку орфографии", "Anında yazım denetimini devre dışı bırak", "Вимкнути миттєву перевірку орфографії", "Tắt kiểm tra chính tả tức thì", "禁用即时拼写检查") \
    X(languages, "Languages", "Sprachen", "Idiomas", "Langues", "Nyelvek", nullptr, "Языки", "Diller", "Мови", "Ngôn ngữ", "语言") \
    X(choose_languages, "Choose Languages", "Sprachen auswählen", "Elegir idiomas", "Choisir les langues", "Nyelvek kiválasztása", nullptr, "Выбрать языки", "Dilleri seçin", "Вибрати мови", "Chọn ngôn ngữ", "选择语言") \
    X(general_options, "General Options", "Allgemeine Optionen", "Opciones generales", "Options générales", "Általános beállítások", nullptr, "Общие параметры", "Genel seçenekler", "Загальні параметри", "Tùy chọn chung", "常规选项") \
    X(case_sensitive, "Case sensitive", "Groß-/Kleinschreibung beachten", "Distinguir mayúsculas y minúsculas", "Respecter la casse", "Kis- és nagybetűk megkülönböztetése", nullptr, "С учётом регистра", "Büyük/küçük harfe duyarlı", "З урахуванням регістру", "Phân biệt chữ hoa chữ thường", "区分大小写") \
    X(split_hyphenated_words, "Split hyphenated words", "Wörter mit Bindestrich trennen", "Separar palabras con guion", "Séparer les mots composés avec trait d'union", "Kötőjeles szavak szétválasztása", nullptr, "Разделять слова с дефисом", "Tireli sözcükleri ayır", "Розділяти слова з дефісом", "Tách từ có gạch nối", "拆分连字符单词") \
    X(strip_possessives, "Strip possessives", "Possessivendungen entfernen", "Quitar posesivos", "Ignorer les possessifs", "Birtokos végződések levágása", nullptr, "Отбрасывать притяжательные окончания", "İyelik eklerini çıkar", "Відкидати присвійні закінчення", "Bỏ sở hữu cách", "去除所有格") \
    X(check_repeated_words, "Check repeated words", "Wiederholte Wörter prüfen", "Comprobar palabras repetidas", "Vérifier les mots répétés", "Ismételt szavak ellenőrzése", nullptr, "Проверять повторяющиеся слова", "Tekrarlanan sözcükleri denetle", "Перевіряти повторювані слова", "Kiểm tra từ lặp lại", "检查重复单词") \
    X(ignore_upper_case_words, "Ignore upper case words (e.g. ASAP)", "Wörter in Großbuchstaben ignorieren (z. B. ASAP)", "Ignorar palabras en mayúsculas (p. ej., ASAP)", "Ignorer les mots en majuscules (p. ex. ASAP)", "Nagybetűs szavak kihagyása (pl. ASAP)", nullptr, "Пропускать слова из прописных букв (напр. ASAP)", "Büyük harfli sözcükleri yoksay (ör. ASAP)", "Пропускати слова з великих літер (напр. ASAP)", "Bỏ qua từ viết hoa (vd. ASAP)", "忽略大写单词（例如 ASAP）") \
    X(ignore_capitalized_words, "Ignore capitalized words (e.g. Ameli)", "Wörter mit großem Anfangsbuchstaben ignorieren (z. B. Ameli)", "Ignorar palabras con inicial mayúscula (p. ej., Ameli)", "Ignorer les mots commençant par une majuscule (p. ex. Ameli)", "Nagy kezdőbetűs szavak kihagyása (pl. Ameli)", nullptr, "Пропускать слова с прописной буквы (напр. Ameli)", "Büyük harfle başlayan sözcükleri yoksay (ör. Ameli)", "Пропускати слова з великої літери (напр. Ameli)", "Bỏ qua từ viết hoa chữ đầu (vd. Ameli)", "忽略首字母大写的单词（例如 Ameli）") \
    X(ignore_mixed_case, "Ignore mixed case (e.g. PrintScreen)", "Gemischte Schreibweise ignorieren (z. B. PrintScreen)", "Ignorar mayúsculas y minúsculas mezcladas (p. ej., PrintScreen)", "Ignorer la casse mixte (p. ex. PrintScreen)", "Vegyes kis- és nagybetűs szavak kihagyása (pl. PrintScreen)", nullptr, "Пропускать слова со смешанным регистром (напр. PrintScreen)", "Karışık büyük/küçük harfi yoksay (ör. PrintScreen)", "Пропускати слова зі змішаним регістром (напр. PrintScreen)", "Bỏ qua chữ hoa thường lẫn lộn (vd. PrintScreen)", "忽略大小写混合（例如 PrintScreen）") \
    X(ignore_mixed_digits, "Ignore mixed digits (e.g. Win98)", "Wörter mit Ziffern ignorieren (z. B. Win98)", "Ignorar palabras con dígitos (p. ej., Win98)", "Ignorer les mots contenant des chiffres (p. ex. Win98)", "Számjegyet tartalmazó szavak kihagyása (pl. Win98)", nullptr, "Пропускать слова с цифрами (напр. Win98)", "Rakam içeren sözcükleri yoksay (ör. Win98)", "Пропускати слова з цифрами (напр. Win98)", "Bỏ qua từ có chữ số (vd. Win98)", "忽略含数字的单词（例如 Win98）") \
    X(suggest_options, "Suggest Options", "Vorschlagsoptionen", "Opciones de sugerencias", "Options de suggestion", "Javaslati beállítások", nullptr, "Параметры подсказок", "Öneri seçenekleri", "Параметри підказок", "Tùy chọn gợi ý", "建议选项") \
    X(suggest_split_words, "Suggest split words", "Getrennte Wörter vorschlagen", "Sugerir palabras separadas", "Suggérer des mots séparés", "Különírt szavak javaslása", nullptr, "Предлагать раздельное написание", "Ayrılmış sözcükler öner", "Пропонувати роздільне написання", "Gợi ý tách từ", "建议拆分单词") \
    X(max_words_in_suggestion_list_colon, "Max words in suggestion list:", "Max. Wörter in der Vorschlagsliste:", "Máximo de palabras en la lista de sugerencias:", "Nombre max. de mots dans la liste de suggestions :", "Javaslatlista szavainak legnagyobb száma:", nullptr, "Макс. слов в списке подсказок:", "Öneri listesindeki en fazla sözcük:", "Макс. слів у списку підказок:", "Số từ tối đa trong danh sách gợi ý:", "建议列表中的最大单词数：") \
    X(language_dependent_options, "Language Dependent Options", "Sprachabhängige Optionen", "Opciones según el idioma", "Options propres à la langue", "Nyelvfüggő beállítások", nullptr, "Параметры, зависящие от языка", "Dile bağlı seçenekler", "Параметри, що залежать від мови", "Tùy chọn theo ngôn ngữ", "语言相关选项") \
    X(split_contracted_words, "Split contracted words (French, Italian)", "Zusammengezogene Wörter trennen (Französisch, Italienisch)", "Separar palabras contraídas (francés, italiano)", "Séparer les mots élidés (français, italien)", "Összevont szavak szétválasztása (francia, olasz)", nullptr, "Разделять слитные формы (французский, итальянский)", "Kaynaşmış sözcükleri ayır (Fransızca, İtalyanca)", "Розділяти злиті форми (французька, італійська)", "Tách từ rút gọn (tiếng Pháp, tiếng Ý)", "拆分缩合词（法语、意大利语）") \
    X(split_words, "Split words (German, Finnish, Danish)", "Zusammengesetzte Wörter trennen (Deutsch, Finnisch, Dänisch)", "Separar palabras compuestas (alemán, finés, danés)", "Séparer les mots composés (allemand, finnois, danois)", "Összetett szavak szétválasztása (német, finn, dán)", nullptr, "Разделять составные слова (немецкий, финский, датский)", "Bileşik sözcükleri ayır (Almanca, Fince, Danca)", "Розділяти складні слова (німецька, фінська, данська)", "Tách từ ghép (tiếng Đức, tiếng Phần Lan, tiếng Đan Mạch)", "拆分复合词（德语、芬兰语、丹麦语）") \
    X(suggest_phonetic, "Suggest phonetic (English)", "Phonetische Vorschläge (Englisch)", "Sugerencias fonéticas (inglés)", "Suggestions phonétiques (anglais)", "Fonetikus javaslatok (angol)", nullptr, "Фонетические подсказки (английский)", "Fonetik öneriler (İngilizce)", "Фонетичні підказки (англійська)", "Gợi ý theo phát âm (tiếng Anh)", "语音建议（英语）")

namespace spell_checker_impl {

// Groups the text functions under one name; it has no data, and its functions are static, so
// callers need no object. Each returns its QString by value, so a widget that has set a text keeps
// it until it asks again: LanguagesListWidget takes its window title once, in its constructor,
// while LanguagesWidget asks for its prompt each time the label is updated with nothing chosen.
struct Msg
{
// Uses only the first column; the variadic part swallows the texts, so another language column
// needs no change here. The row for languages becomes static QString languages(); and the
// semicolon has to come from this macro, as the rows have no separator of their own. Commas inside
// a literal do not split it: "Split contracted words (French, Italian)" is still one argument. The
// name must be a valid identifier and occur once, since a second row with the same name would
// declare the same member twice, which does not compile.
#define OMBRIX_SPELL_CHECKER_TEXT_DECLARE(name, ...) static QString name();
    // The table's rows are joined by backslashes into one logical line, and the last row has none,
    // so a row added at the end needs a backslash put on the row before it. All the declarations
    // expand at this one place, so a compiler may report a mistake in a row here. The helper macro
    // is undefined straight afterwards, which keeps it out of the files that include this header.
    OMBRIX_SPELL_CHECKER_TEXTS(OMBRIX_SPELL_CHECKER_TEXT_DECLARE)
#undef OMBRIX_SPELL_CHECKER_TEXT_DECLARE
};

} // namespace spell_checker_impl
