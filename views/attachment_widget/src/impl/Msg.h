/*
 * Keeps the texts of the attachment states in one macro table and turns its rows into functions.
 * The table takes a macro X and applies it to each row, so the same rows give the declarations in
 * Msg here and, with another X, the definitions in Msg.cpp. A new row therefore adds both at once,
 * and its first item must be a valid C++ function name not used by another row. The texts end
 * without a full stop or an ellipsis; the tile's state text shows them with one, as in "Upload
 * failed.".
 */
#pragma once

#include <QString>

// The texts of the attachment tile, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_ATTACHMENT_WIDGET_TEXTS(X) \
    X(initial, "Initial", "Anfangszustand", "Inicial", "Initial", "Kezdeti", "Inițial", "Начальное состояние", "Başlangıç", "Початковий стан", nullptr, "初始") \
    X(checksumCalculationOnClientSideInProgress, "Calculating checksum on client", "Prüfsumme wird auf dem Client berechnet", "Calculando la suma de comprobación en el cliente", "Calcul de la somme de contrôle sur le client", "Ellenőrzőösszeg számítása a kliensen", "Se calculează suma de control pe client", "Вычисление контрольной суммы на клиенте", "İstemcide sağlama toplamı hesaplanıyor", "Обчислення контрольної суми на клієнті", nullptr, "正在客户端计算校验和") \
    X(checksumCalculationOnClientSideFailed, "Checksum calculation on client side failed", "Berechnung der Prüfsumme auf dem Client fehlgeschlagen", "Error al calcular la suma de comprobación en el cliente", "Échec du calcul de la somme de contrôle sur le client", "Az ellenőrzőösszeg számítása a kliensen sikertelen", "Calculul sumei de control pe client a eșuat", "Не удалось вычислить контрольную сумму на клиенте", "İstemcide sağlama toplamı hesaplanamadı", "Не вдалося обчислити контрольну суму на клієнті", nullptr, "客户端校验和计算失败") \
    X(uploadFromClientToServerInProgress, "Uploading to server", "Wird auf den Server hochgeladen", "Subiendo al servidor", "Envoi vers le serveur", "Feltöltés a szerverre", "Se încarcă pe server", "Загрузка на сервер", "Sunucuya yükleniyor", "Вивантаження на сервер", nullptr, "正在上传到服务器") \
    X(uploadFromClientToServerPaused, "Uploading suspended", "Hochladen angehalten", "Subida en pausa", "Envoi suspendu", "Feltöltés szüneteltetve", "Încărcare suspendată", "Загрузка приостановлена", "Yükleme duraklatıldı", "Вивантаження призупинено", nullptr, "上传已暂停") \
    X(uploadFromClientToServerFailed, "Upload failed", "Hochladen fehlgeschlagen", "Error en la subida", "Échec de l'envoi", "A feltöltés sikertelen", "Încărcarea a eșuat", "Не удалось загрузить", "Yükleme başarısız", "Не вдалося вивантажити", nullptr, "上传失败") \
    X(checksumVerificationOnServerSideInProgress, "Verifying checksum on server", "Prüfsumme wird auf dem Server geprüft", "Verificando la suma de comprobación en el servidor", "Vérification de la somme de contrôle sur le serveur", "Ellenőrzőösszeg ellenőrzése a szerveren", "Se verifică suma de control pe server", "Проверка контрольной суммы на сервере", "Sunucuda sağlama toplamı doğrulanıyor", "Перевірка контрольної суми на сервері", nullptr, "正在服务器上验证校验和") \
    X(checksumVerificationOnServerSideMismatch, "Mismatch of the attachment checksum on server", "Prüfsumme des Anhangs stimmt auf dem Server nicht überein", "La suma de comprobación del adjunto no coincide en el servidor", "La somme de contrôle de la pièce jointe ne correspond pas sur le serveur", "A melléklet ellenőrzőösszege nem egyezik a szerveren", "Suma de control a atașamentului nu corespunde pe server", "Контрольная сумма вложения на сервере не совпадает", "Sunucudaki ekin sağlama toplamı eşleşmiyor", "Контрольна сума вкладення на сервері не збігається", nullptr, "服务器上的附件校验和不匹配") \
    X(checksumVerificationOnServerSideFailed, "Checksum verification on server side failed", "Prüfung der Prüfsumme auf dem Server fehlgeschlagen", "Error al verificar la suma de comprobación en el servidor", "Échec de la vérification de la somme de contrôle sur le serveur", "Az ellenőrzőösszeg ellenőrzése a szerveren sikertelen", "Verificarea sumei de control pe server a eșuat", "Не удалось проверить контрольную сумму на сервере", "Sunucuda sağlama toplamı doğrulanamadı", "Не вдалося перевірити контрольну суму на сервері", nullptr, "服务器端校验和验证失败") \
    X(downloadFromServerToClientInProgress, "Downloading from server", "Wird vom Server heruntergeladen", "Descargando del servidor", "Téléchargement depuis le serveur", "Letöltés a szerverről", "Se descarcă de pe server", "Скачивание с сервера", "Sunucudan indiriliyor", "Завантаження із сервера", nullptr, "正在从服务器下载") \
    X(downloadFromServerToClientPaused, "Download suspended", "Herunterladen angehalten", "Descarga en pausa", "Téléchargement suspendu", "Letöltés szüneteltetve", "Descărcare suspendată", "Скачивание приостановлено", "İndirme duraklatıldı", "Завантаження призупинено", nullptr, "下载已暂停") \
    X(downloadFromServerToClientFailed, "Download from server to client failed", "Herunterladen vom Server fehlgeschlagen", "Error al descargar del servidor al cliente", "Échec du téléchargement du serveur vers le client", "A letöltés a szerverről sikertelen", "Descărcarea de pe server a eșuat", "Не удалось скачать с сервера", "Sunucudan istemciye indirme başarısız", "Не вдалося завантажити із сервера", nullptr, "从服务器下载到客户端失败")

namespace attachment_widget_impl {

// Columns are matched to languages by position, so a missing translation needs a nullptr to hold
// its place. The Vietnamese column does this in each row, and those texts are shown in English;
// dropping the nullptr would move the Chinese text into the Vietnamese column.
struct Msg
{
// Uses only the first item of a row and swallows the translations through the variadic part:
// X(initial, "Initial", ...) becomes static QString initial();. Callers therefore get a checked
// function name instead of a string key, and a mistyped name fails to compile.
#define OMBRIX_ATTACHMENT_WIDGET_TEXT_DECLARE(name, ...) static QString name();
    // The helper macro is needed for this one expansion and is undefined right after it, so it
    // does not leak into the files that include this header. The table macro has to stay defined,
    // because Msg.cpp expands it again.
    OMBRIX_ATTACHMENT_WIDGET_TEXTS(OMBRIX_ATTACHMENT_WIDGET_TEXT_DECLARE)
#undef OMBRIX_ATTACHMENT_WIDGET_TEXT_DECLARE
};

} // namespace attachment_widget_impl
