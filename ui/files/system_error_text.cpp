#include "system_error_text.h"

#include <cerrno>

namespace samplestat {

QString systemErrorText(int error) {
    switch (error) {
    case ENOENT: return QStringLiteral("нет такого файла или папки");
    case ENOTDIR: return QStringLiteral("часть пути не папка");
    case EISDIR: return QStringLiteral("это папка, а не файл");
    case EACCES:
    case EPERM: return QStringLiteral("доступ запрещён");
    case EROFS: return QStringLiteral("диск доступен только для чтения");
    case ENOSPC: return QStringLiteral("на диске нет места");
#if defined(EDQUOT) // Windows says a quota is full as it says a disk is
    case EDQUOT: return QStringLiteral("превышена дисковая квота");
#endif
    case EFBIG: return QStringLiteral("файл больше допустимого размера");
    case ENAMETOOLONG: return QStringLiteral("слишком длинное имя");
    case ELOOP: return QStringLiteral("слишком много символьных ссылок в пути");
    case EMFILE:
    case ENFILE: return QStringLiteral("открыто слишком много файлов");
    case ENOMEM: return QStringLiteral("не хватает памяти");
    case EIO: return QStringLiteral("ошибка ввода-вывода");
    case EAGAIN: return QStringLiteral("файл не готов к чтению");
    case ETIMEDOUT: return QStringLiteral("время ожидания истекло");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("файл занят");
    case EXDEV: return QStringLiteral("файл нельзя перенести на другой диск");
    case EINVAL:
    case EOPNOTSUPP:
    case ENOSYS: return QStringLiteral("файловая система этого не позволяет");
    case EINTR: return QStringLiteral("операция прервана");
    case EMLINK: return QStringLiteral("слишком много ссылок на файл или папку");
    case EEXIST: return QStringLiteral("файл уже существует");
    case ENOTEMPTY: return QStringLiteral("папка не пуста");
    case ENXIO:
    case ENODEV: return QStringLiteral("нет такого устройства");
    case EOVERFLOW: return QStringLiteral("файл слишком велик для этой операции");
    case EPIPE: return QStringLiteral("канал закрыт");
    case ENOLCK: return QStringLiteral("файл не удалось заблокировать");
    case EDEADLK: return QStringLiteral("файл заблокирован другой программой");
    case ENOTCONN:
    case ECONNABORTED:
    case ECONNRESET:
    case ECONNREFUSED:
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case EHOSTUNREACH: return QStringLiteral("нет связи с сетевым диском");
    case EBADMSG: return QStringLiteral("файловая система повреждена");
#if !defined(_WIN32) // the network shares' and file systems' own numbers, which Windows lacks
    case ESTALE: return QStringLiteral("файл на сетевом диске устарел: откройте папку заново");
    case EHOSTDOWN:
    case EREMOTEIO: return QStringLiteral("нет связи с сетевым диском");
    case EKEYEXPIRED: return QStringLiteral("срок доступа к сетевому диску истёк");
    case EUCLEAN: return QStringLiteral("файловая система повреждена");
#endif
    case ENOBUFS: return QStringLiteral("не хватает системной памяти");
    case ECANCELED: return QStringLiteral("операция отменена");
    default: return QStringLiteral("системная ошибка %1").arg(error);
    }
}

} // namespace samplestat
