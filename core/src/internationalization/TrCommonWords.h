#pragma once

// The common words of buttons, menus and notices, one row per TrCommon function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
//   Ukrainian, Vietnamese, Chinese). UTF-8 literals.
#define OMBRIX_TR_COMMON_WORDS(X) \
    X(areYouSure, "Are you sure?", "Sind Sie sicher?", "¿Está seguro?", "Es-tu sûr?", "Biztos vagy benne?", "Ești sigur?", "Вы уверены?", "Emin misin?", "Ви впевнені?", "Bạn có chắc chắn không?", "您确定吗？") \
    X(yes, "Yes", "Ja", "Sí", "Oui", "Igen", "Da", "Да", "Evet", "Так", "Có", "是的") \
    X(no, "No", "Nein", "No", "Non", "Nem", "Nu", "Нет", "Hayır", "Ні", "Không", "非也。") \
    X(ok, "Ok", "Ok", "Aceptar", "Ok", "Rendben", "Ok", "Ok", "Tamam", "Гаразд", "OK", "确定") \
    X(skip, "Skip", "Überspringen", "Saltar", "Sauter", "Kihagyás", "Sari peste", "Пропустить", "Atlamak", "Пропустити", "Bỏ qua", "跳过") \
    X(cancel, "Cancel", "Abbrechen", "Cancelar", "Annuler", "Mégse", "Anulează", "Отмена", "İptal", "Скасувати", "Hủy bỏ", "取消") \
    X(search, "Search", "Suchen", "Buscar", "Recherche", "Keresés", "Căutare", "Поиск", "Ara", "Пошук", "Tìm kiếm", "搜索") \
    X(Default, "Default", "Standard", "Predeterminada", "Défaut", "Alapértelmezett", "Implicit", "По умолчанию", "Varsayılan", "За замовчуванням", "Mặc định", "默认") \
    X(back, "Back", "Zurück", "Atrás", "Retour", "Vissza", "Înapoi", "Назад", "Geri", "Назад", "Quay lại", "返回") \
    X(next, "Next", "Weiter", "Siguiente", "Suivant", "Következő", "Următor", "Далее", "Sonraki", "Далі", "Tiếp theo", "下一步") \
    X(open, "Open", "Öffnen", "Abrir", "Ouvrir", "Megnyitás", "Deschide", "Открыть", "Aç", "Відкрити", "Mở", "打开") \
    X(close, "Close", "Schließen", "Cerrar", "Fermer", "Bezárás", "Închide", "Закрыть", "Kapat", "Закрити", "Đóng", "关闭") \
    X(closed, "Closed", "Geschlossen", "Cerrado", "Fermé", "Zárt", "Închis", "Закрыто", "Kapalı", "Закрито", "Đã đóng", "已关闭") \
    X(apply, "Apply", "Anwenden", "Aplicar", "Appliquer", "Alkalmaz", "Aplică", "Применить", "Uygula", "Застосувати", "Áp dụng", "应用") \
    X(clear, "Clear", "Löschen", "Limpiar", "Effacer", "Törlés", "Șterge", "Очистить", "Temizle", "Очистити", "Xóa", "清除") \
    X(cut, "Cut", "Ausschneiden", "Cortar", "Couper", "Kivágás", "Taie", "Вырезать", "Kes", "Вирізати", "Cắt", "剪切") \
    X(copy, "Copy", "Kopieren", "Copiar", "Copier", "Másolás", "Copiază", "Копировать", "Kopyala", "Копіювати", "Sao chép", "复制") \
    X(copyToClipboard, "Copy to Clipboard", "In die Zwischenablage kopieren", "Copiar al portapapeles", "Copier dans le presse-papiers", "Másolás a vágólapra", "Copiază în clipboard", "Скопировать в буфер обмена", "Panoya kopyala", "Копіювати в буфер обміну", "Sao chép vào bộ nhớ tạm", "复制到剪贴板") \
    X(paste, "Paste", "Einfügen", "Pegar", "Coller", "Beillesztés", "Lipește", "Вставить", "Yapıştır", "Вставити", "Dán", "粘贴") \
    X(userProfile, "User Profile", "Benutzerprofil", "Perfil de usuario", "Profil d'utilisateur", "Felhasználói profil", "Profil utilizator", "Профиль пользователя", "Kullanıcı profili", "Профіль користувача", "Hồ sơ người dùng", "用户资料") \
    X(save, "Save", "Speichern", "Guardar", "Sauvegarder", "Mentés", "Salvează", "Сохранить", "Kaydet", "Зберегти", "Lưu", "保存") \
    X(dontSave, "Don't Save", "Nicht speichern", "No guardar", "Ne pas enregistrer", "Ne mentse", "Nu salva", "Не сохранять", "Kaydetme", "Не зберігати", "Không lưu", "不保存") \
    X(fileSaved, "File saved", "Datei gespeichert", "Archivo guardado", "Fichier enregistré", "Fájl mentve", "Fișier salvat", "Файл сохранён", "Dosya kaydedildi", "Файл збережено", "Tệp đã được lưu", "文件已保存") \
    X(savedOnServer, "Saved on server", "Auf dem Server gespeichert", "Guardado en el servidor", "Enregistré sur le serveur", "A szerveren mentve", "Salvat pe server", "Сохранено на сервере", "Sunucuda kaydedildi", "Збережено на сервері", "Đã lưu trên máy chủ", "已保存到服务器") \
    X(login, "Login", "Anmelden", "Iniciar sesión", "Se connecter", "Bejelentkezés", "Autentificare", "Войти", "Giriş yap", "Увійти", "Đăng nhập", "登录") \
    X(loginToServer, "Login to Server", "Am Server anmelden", "Iniciar sesión en el servidor", "Se connecter au serveur", "Bejelentkezés a szerverre", "Autentificare la server", "Войти на сервер", "Sunucuya giriş", "Увійти на сервер", "Đăng nhập vào máy chủ", "登录服务器") \
    X(options, "Options", "Optionen", "Opciones", "Options", "Beállítások", "Opțiuni", "Настройки", "Seçenekler", "Налаштування", "Tùy chọn", "设置") \
    X(send, "Send", "Senden", "Enviar", "Envoyer", "Küldés", "Trimite", "Отправить", "Gönder", "Надіслати", "Gửi", "发送") \
    X(insert, "Insert", "Einfügen", "Insertar", "Insérer", "Beszúrás", "Inserare", "Вставить", "Ekle", "Вставити", "Chèn", "插入") \
    X(update, "Update", "Aktualisieren", "Actualizar", "Mettre à jour", "Frissítés", "Actualiza", "Обновить", "Güncelle", "Оновити", "Cập nhật", "更新") \
    X(del, "Delete", "Löschen", "Eliminar", "Supprimer", "Törlés", "Șterge", "Удалить", "Sil", "Видалити", "Xóa", "删除") \
    X(reset, "Reset", "Zurücksetzen", "Restablecer", "Réinitialiser", "Visszaállítás", "Resetare", "Сброс", "Sıfırla", "Скинути", "Đặt lại", "重置") \
    X(gotIt, "Got it", "Verstanden", "Entendido", "Compris", "Értettem", "Am înțeles", "Понял", "Anladım", "Зрозумів", "Đã hiểu", "明白了") \
    X(start, "Start", "Starten", "Iniciar", "Démarrer", "Indítás", "Pornire", "Запустить", "Başlat", "Запустити", "Bắt đầu", "启动") \
    X(stop, "Stop", "Stoppen", "Detener", "Arrêter", "Leállítás", "Oprire", "Остановить", "Durdur", "Зупинити", "Dừng", "停止") \
    X(revert, "Revert", "Zurück", "Restaurar", "Restaurer", "Vissza", "Restaurează", "Вернуть", "Geri", "Повернути", "Hoàn nguyên", "还原") \
    X(selectAll, "Select All", "Alles auswählen", "Seleccionar todo", "Tout sélectionner", "Összes kijelölése", "Selectează tot", "Выбрать всё", "Tümünü seç", "Вибрати все", "Chọn tất cả", "全选") \
    X(undo, "Undo", "Rückgängig", "Deshacer", "Annuler", "Visszavonás", "Anulează", "Отменить", "Geri Al", "Скасувати", "Hoàn tác", "撤销") \
    X(redo, "Redo", "Wiederholen", "Rehacer", "Rétablir", "Ismét", "Refă", "Повторить", "Yeniden Yap", "Повторити", "Làm lại", "重做") \
    X(rename, "Rename", "Umbenennen", "Renombrar", "Renommer", "Átnevezés", "Redenumește", "Переименовать", "Yeniden Adlandır", "Перейменувати", "Đổi tên", "重命名") \
    X(profile, "Profile", "Profil", "Perfil", "Profil", "Profil", "Profil", "Профайл", "Profil", "Профіль", "Hồ sơ", "配置文件") \
    X(profiles, "Profiles", "Profile", "Perfiles", "Profils", "Profilok", "Profiluri", "Профайлы", "Profiller", "Профілі", "Hồ sơ", "配置文件") \
    X(create, "Create", "Erstellen", "Crear", "Créer", "Létrehozás", "Creează", "Создать", "Oluştur", "Створити", "Tạo", "创建") \
    X(undefined, "Undefined", "Nicht definiert", "No definido", "Non défini", "Nincs meghatározva", "Nedefinit", "Не определено", "Tanımsız", "Не визначено", "Chưa xác định", "未定义") \
    X(undock, "Undock", "Abdocken", "Desacoplar", "Détacher", "Leválasztás", "Decuplare", "Открепить", "Ayır", "Відкріпити", "Bỏ neo", "取消停靠")
