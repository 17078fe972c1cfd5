#include "sample_file.h"

#include "sample_list.h"
#include "whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <optional>
#include <string_view>

namespace samplestat {

namespace {

// No character of a text takes more bytes than a UTF-32 CR LF: eight bytes that read as one
// "\n" (a UTF-32 character four, UTF-8 at most three). A mark may come first, and a UTF-32
// file cut short may end in up to three bytes of a character, which read as nothing.
constexpr qsizetype MostBytesPerCharacter = 8;
constexpr qsizetype LongestMark = 4;
constexpr qsizetype LongestCutCharacter = 3;

std::optional<QString> strictUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString windows1251(QByteArrayView bytes) {
    QStringDecoder decoder("windows-1251");
    // Qt reaches the code page through ICU; a Qt without it still shows every byte.
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder(bytes);
}

QString tooLong(const QString& path, qsizetype maxLength) {
    return QStringLiteral("Файл «%1» не открыт: в выборке помещается не больше %2 знаков")
        .arg(QFileInfo(path).fileName())
        .arg(maxLength);
}

} // namespace

QString withPlainLineBreaks(const QString& text) {
    const std::u16string_view utf16(reinterpret_cast<const char16_t*>(text.utf16()),
                                    static_cast<std::size_t>(text.size()));
    return QString::fromStdU16String(withPlainLineBreaks(utf16));
}

QString decodeSampleText(QByteArray bytes) {
    // A byte order mark's encoding: UTF-8, UTF-16 or UTF-32, either byte order.
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        // The decoder drops the mark itself.
        QStringDecoder decoder(*marked);
        return withPlainLineBreaks(decoder(bytes));
    }
    if (std::optional<QString> text = strictUtf8(bytes))
        return withPlainLineBreaks(*std::move(text));
    return withPlainLineBreaks(windows1251(bytes));
}

SampleFileText readSampleFile(const QString& path, qsizetype maxLength) {
    const QString name = QFileInfo(path).fileName();
    // A device or a pipe could block the window or never end.
    if (QFileInfo info(path); info.exists() && !info.isFile())
        return {{}, QStringLiteral("«%1» не текстовый файл").arg(name)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{},
                QStringLiteral("Не удалось открыть файл «%1»: %2").arg(name, file.errorString())};
    // A file of more bytes than a text within the limit takes in any encoding is refused unread,
    // and no more bytes are read; any other is decoded and judged by its characters.
    const qsizetype mostBytes =
        maxLength * MostBytesPerCharacter + LongestMark + LongestCutCharacter;
    if (file.size() > mostBytes)
        return {{}, tooLong(path, maxLength)};
    const QByteArray bytes = file.read(mostBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {{},
                QStringLiteral("Не удалось прочитать файл «%1»: %2").arg(name, file.errorString())};
    if (bytes.size() > mostBytes)
        return {{}, tooLong(path, maxLength)};
    QString text = decodeSampleText(bytes);
    if (text.size() > maxLength)
        return {{}, tooLong(path, maxLength)};
    return {std::move(text), {}};
}

QString writeSampleFile(const QString& path, const QString& text) {
    const QString error = writeWholeFile(path, text.toUtf8());
    if (error.isEmpty())
        return {};
    return QStringLiteral("Не удалось сохранить файл «%1»: %2")
        .arg(QFileInfo(path).fileName(), error);
}

} // namespace samplestat
