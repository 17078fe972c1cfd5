#include "sample_file.h"

#include "bounded_read.h"
#include "sample_list.h"
#include "system_error_text.h"
#include "whole_file.h"
#if defined(_WIN32)
#include "windows_code_page.h"
#endif

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <chrono>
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

// Long enough for the largest sample file on a slow network share, short enough to give up on
// one that stopped answering.
constexpr std::chrono::milliseconds ReadTimeLimit = std::chrono::seconds(10);

std::optional<QString> strictUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString windows1251(QByteArrayView bytes) {
#if defined(_WIN32)
    return fromWindowsCodePage(1251, bytes);
#else
    QStringDecoder decoder("windows-1251");
    // Qt reaches the code page through ICU; a Qt without it still shows every byte.
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder(bytes);
#endif
}

// Bytes with zeros and no mark: UTF-16 when every zero is at one parity and more than every
// other character has one there, the high byte of its digits, signs, Latin letters and line
// breaks, and the bytes read as UTF-16 text (no control but tab and line breaks, no unpaired
// surrogate). Zeros at both parities (binary data, UTF-32) or only here and there are no text.
DecodedText unmarkedUtf16(QByteArrayView bytes) {
    qsizetype zerosAtEven = 0;
    qsizetype zerosAtOdd = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0')
            ++(i % 2 == 0 ? zerosAtEven : zerosAtOdd);
    const qsizetype zeros = std::max(zerosAtEven, zerosAtOdd);
    if ((zerosAtEven > 0 && zerosAtOdd > 0) || zeros <= bytes.size() / 4)
        return {{}, DecodedText::Refusal::ZeroCharacters};
    const bool zeroAtOdd = zerosAtOdd > 0;
    if (bytes.size() % 2 != 0)
        return {{}, DecodedText::Refusal::DamagedUtf16};
    QStringDecoder decoder(zeroAtOdd ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                           QStringConverter::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return {{}, DecodedText::Refusal::DamagedUtf16};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool control = c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
        const bool paired = c.isHighSurrogate()
                                ? i + 1 < text.size() && text[i + 1].isLowSurrogate()
                            : c.isLowSurrogate() ? i > 0 && text[i - 1].isHighSurrogate()
                                                 : true;
        if (control || !paired || c.isNonCharacter())
            return {{}, DecodedText::Refusal::DamagedUtf16};
    }
    return {withPlainLineBreaks(text)};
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

DecodedText decodeSampleText(QByteArray bytes) {
    // A byte order mark's encoding: UTF-8, UTF-16 or UTF-32, either byte order.
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        // The decoder drops the mark itself.
        QStringDecoder decoder(*marked);
        QString text = decoder(bytes);
        // The zero bytes of UTF-16 and UTF-32 are parts of characters, but a zero character is
        // no text in any encoding.
        if (text.contains(QChar(0)))
            return {{}, DecodedText::Refusal::ZeroCharacters};
        return {withPlainLineBreaks(text)};
    }
    if (bytes.contains('\0'))
        return unmarkedUtf16(bytes);
    if (std::optional<QString> text = strictUtf8(bytes))
        return {withPlainLineBreaks(*std::move(text))};
    return {withPlainLineBreaks(windows1251(bytes))};
}

namespace {

// A file of more bytes than a text within the limit takes in any encoding is refused unread, and
// no more bytes are read; any other is decoded and judged by its characters.
qsizetype mostBytesFor(qsizetype maxLength) {
    return maxLength * MostBytesPerCharacter + LongestMark + LongestCutCharacter;
}

SampleFileText textOfFile(const QString& path, FileBytes file, qsizetype maxLength) {
    const QString name = QFileInfo(path).fileName();
    switch (file.outcome) {
    case FileBytes::Outcome::Read: break;
    case FileBytes::Outcome::Folder:
        return {{}, QStringLiteral("«%1» — папка, а не текстовый файл").arg(name)};
    case FileBytes::Outcome::NotARegularFile:
        return {{}, QStringLiteral("«%1» не текстовый файл: это устройство или канал").arg(name)};
    case FileBytes::Outcome::SystemFile:
        return {{}, QStringLiteral("«%1» не текстовый файл: это файл ядра системы").arg(name)};
    case FileBytes::Outcome::TooLarge: return {{}, tooLong(path, maxLength)};
    case FileBytes::Outcome::TimedOut:
        return {{},
                QStringLiteral("Файл «%1» не прочитан: он не ответил за %2 с")
                    .arg(name)
                    .arg(std::chrono::duration_cast<std::chrono::seconds>(ReadTimeLimit).count())};
    case FileBytes::Outcome::Failed:
        return {{},
                QStringLiteral("Не удалось прочитать файл «%1»: %2")
                    .arg(name, systemErrorText(file.error))};
    }
    DecodedText decoded = decodeSampleText(std::move(file.bytes));
    switch (decoded.refusal) {
    case DecodedText::Refusal::None: break;
    case DecodedText::Refusal::ZeroCharacters:
        return {{}, QStringLiteral("«%1» не текстовый файл: в нём есть нулевые байты").arg(name)};
    case DecodedText::Refusal::DamagedUtf16:
        return {{},
                QStringLiteral("Файл «%1» не открыт: похоже, он в кодировке UTF-16 без метки "
                               "порядка байтов, но не читается как текст. Сохраните его в "
                               "UTF-8 или в UTF-16 с меткой")
                    .arg(name)};
    }
    if (decoded.text.size() > maxLength)
        return {{}, tooLong(path, maxLength)};
    return {std::move(decoded.text), {}};
}

} // namespace

SampleFileText readSampleFile(const QString& path, qsizetype maxLength) {
    return textOfFile(path, readFileBytes(path, mostBytesFor(maxLength), ReadTimeLimit), maxLength);
}

BackgroundCall readSampleFileLater(const QString& path, qsizetype maxLength, QObject* context,
                                   std::function<void(SampleFileText)> done) {
    return readFileBytesLater(path, mostBytesFor(maxLength), ReadTimeLimit, context,
                              [path, maxLength, done = std::move(done)](FileBytes file) {
                                  done(textOfFile(path, std::move(file), maxLength));
                              });
}

QString writeSampleFile(const QString& path, const QString& text) {
    // What is written must open again.
    if (text.contains(QChar(0)))
        return QStringLiteral("Файл «%1» не сохранён: в тексте есть нулевой символ")
            .arg(QFileInfo(path).fileName());
    const QString error = writeWholeFile(path, text.toUtf8());
    if (error.isEmpty())
        return {};
    return QStringLiteral("Не удалось сохранить файл «%1»: %2")
        .arg(QFileInfo(path).fileName(), error);
}

} // namespace samplestat
