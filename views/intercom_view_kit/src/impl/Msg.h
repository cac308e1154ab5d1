/*
 * Keeps the texts of the intercom views in one X-macro table, which is expanded here into
 * declarations and in Msg.cpp into definitions, so a new row needs no second entry elsewhere. A
 * row passes the function name and then eleven texts, and position alone tells the language. A
 * missing translation therefore needs its nullptr, as in the Vietnamese column; dropping it would
 * shift the texts after it by one language. The whole table is a single macro, so each row but the
 * last must end in a backslash with nothing behind it.
 */
#pragma once

#include <QString>

// The texts of the intercom views, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_INTERCOM_VIEW_KIT_TEXTS(X) \
    X(listen, "Listen", "Zuhören", "Escuchar", "Écouter", "Hallgatás", "Ascultă", "Слушать", "Dinle", "Слухати", nullptr, "收听") \
    X(talk, "Talk", "Sprechen", "Hablar", "Parler", "Beszéd", "Vorbește", "Говорить", "Konuş", "Говорити", nullptr, "讲话") \
    X(watch, "Watch", "Ansehen", "Ver", "Regarder", "Nézés", "Urmărește", "Смотреть", "İzle", "Дивитися", nullptr, "观看") \
    X(stream, "Stream", "Senden", "Transmitir", "Diffuser", "Közvetítés", "Transmite", "Транслировать", "Yayınla", "Транслювати", nullptr, "推流") \
    X(microphone_access_denied_title, "Microphone access denied!", "Mikrofonzugriff verweigert!", "¡Acceso al micrófono denegado!", "Accès au microphone refusé !", "A mikrofonhoz való hozzáférés megtagadva!", "Accesul la microfon a fost refuzat!", "Доступ к микрофону запрещён!", "Mikrofon erişimi reddedildi!", "Доступ до мікрофона заборонено!", nullptr, "麦克风访问被拒绝！") \
    X(microphone_access_denied_text, "Microphone access denied!\nTo enable microphone usage check Ombrix application in \"Microphone\" privacy settings and restart application.", "Mikrofonzugriff verweigert!\nUm das Mikrofon zu verwenden, aktivieren Sie Ombrix in den Datenschutzeinstellungen unter \"Mikrofon\" und starten Sie die Anwendung neu.", "¡Acceso al micrófono denegado!\nPara usar el micrófono, active Ombrix en la configuración de privacidad \"Micrófono\" y reinicie la aplicación.", "Accès au microphone refusé !\nPour utiliser le microphone, cochez Ombrix dans les paramètres de confidentialité « Microphone » et redémarrez l'application.", "A mikrofonhoz való hozzáférés megtagadva!\nA mikrofon használatához engedélyezze az Ombrix alkalmazást a \"Mikrofon\" adatvédelmi beállításokban, majd indítsa újra az alkalmazást.", "Accesul la microfon a fost refuzat!\nPentru a folosi microfonul, bifați aplicația Ombrix în setările de confidențialitate \"Microfon\" și reporniți aplicația.", "Доступ к микрофону запрещён!\nЧтобы использовать микрофон, отметьте приложение Ombrix в настройках конфиденциальности «Микрофон» и перезапустите приложение.", "Mikrofon erişimi reddedildi!\nMikrofonu kullanmak için \"Mikrofon\" gizlilik ayarlarında Ombrix uygulamasını işaretleyin ve uygulamayı yeniden başlatın.", "Доступ до мікрофона заборонено!\nЩоб використовувати мікрофон, позначте застосунок Ombrix у налаштуваннях конфіденційності «Мікрофон» і перезапустіть застосунок.", nullptr, "麦克风访问被拒绝！\n要使用麦克风，请在“麦克风”隐私设置中勾选 Ombrix 应用程序并重新启动应用程序。") \
    X(camera_access_denied_title, "Camera access denied!", "Kamerazugriff verweigert!", "¡Acceso a la cámara denegado!", "Accès à la caméra refusé !", "A kamerához való hozzáférés megtagadva!", "Accesul la cameră a fost refuzat!", "Доступ к камере запрещён!", "Kamera erişimi reddedildi!", "Доступ до камери заборонено!", nullptr, "摄像头访问被拒绝！") \
    X(camera_access_denied_text, "Camera access denied!\nTo enable camera usage check Ombrix application in \"Camera\" privacy settings and restart application.", "Kamerazugriff verweigert!\nUm die Kamera zu verwenden, aktivieren Sie Ombrix in den Datenschutzeinstellungen unter \"Kamera\" und starten Sie die Anwendung neu.", "¡Acceso a la cámara denegado!\nPara usar la cámara, active Ombrix en la configuración de privacidad \"Cámara\" y reinicie la aplicación.", "Accès à la caméra refusé !\nPour utiliser la caméra, cochez Ombrix dans les paramètres de confidentialité « Caméra » et redémarrez l'application.", "A kamerához való hozzáférés megtagadva!\nA kamera használatához engedélyezze az Ombrix alkalmazást a \"Kamera\" adatvédelmi beállításokban, majd indítsa újra az alkalmazást.", "Accesul la cameră a fost refuzat!\nPentru a folosi camera, bifați aplicația Ombrix în setările de confidențialitate \"Cameră\" și reporniți aplicația.", "Доступ к камере запрещён!\nЧтобы использовать камеру, отметьте приложение Ombrix в настройках конфиденциальности «Камера» и перезапустите приложение.", "Kamera erişimi reddedildi!\nKamerayı kullanmak için \"Kamera\" gizlilik ayarlarında Ombrix uygulamasını işaretleyin ve uygulamayı yeniden başlatın.", "Доступ до камери заборонено!\nЩоб використовувати камеру, позначте застосунок Ombrix у налаштуваннях конфіденційності «Камера» і перезапустіть застосунок.", nullptr, "摄像头访问被拒绝！\n要使用摄像头，请在“摄像头”隐私设置中勾选 Ombrix 应用程序并重新启动应用程序。")

namespace intercom_view_kit_impl {

// The functions are static and take no arguments, so their addresses are plain function pointers.
// The IntercomSwitch constants store such a pointer, for example &Msg::listen, which means that no
// text is built while those constants are initialised. The longer access-denied texts repeat their
// title as the first line, in each language given, so a change of wording has to be made in both
// rows.
struct Msg
{
// Uses only the first argument of a row and lets the variadic part swallow the texts: the row
// listen becomes "static QString listen();". The name must therefore be a valid identifier and
// occur once in the table. The semicolon belongs to this macro, as the rows have no separator of
// their own.
#define OMBRIX_INTERCOM_VIEW_KIT_TEXT_DECLARE(name, ...) static QString name();
    // The helper macro is undefined straight after this expansion so that it does not reach the
    // files that include the header. The table macro has to stay defined, because Msg.cpp expands
    // it again.
    OMBRIX_INTERCOM_VIEW_KIT_TEXTS(OMBRIX_INTERCOM_VIEW_KIT_TEXT_DECLARE)
#undef OMBRIX_INTERCOM_VIEW_KIT_TEXT_DECLARE
};

} // namespace intercom_view_kit_impl
