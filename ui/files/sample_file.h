#pragma once

#include "background_call.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace samplestat {

// A sample as a text file: one line of the memo per line of the file.

// The core's line-break rule (withPlainLineBreaks in sample_list.h) on a QString: every CR LF,
// CR, U+2028 and U+2029 as "\n". A file's text goes in this way, as does whatever a paste, a
// drop or a key brings into the memo.
QString withPlainLineBreaks(const QString& text);

// The text of a file's bytes, or why they hold none.
struct DecodedText {
    enum class Refusal {
        None,
        ZeroCharacters, // zero bytes, so no text (UTF-16 and UTF-32 have theirs under a mark)
        DamagedUtf16,   // zeros as in UTF-16 without its mark, but bytes that read as no text
    };
    QString text; // with its line breaks as "\n"
    Refusal refusal = Refusal::None;
};

// A byte order mark names the encoding and is dropped; without one the bytes are UTF-8 when
// they are valid UTF-8 and Windows-1251 (the code page of Russian Windows, where older sample
// files come from) when they are not. Zero bytes make no text, but for UTF-16 or UTF-32 under
// its mark, and UTF-16 without it, which shows by zeros at one parity of the bytes only; a zero
// character (U+0000) is no text in any of them.
DecodedText decodeSampleText(QByteArray bytes);

struct SampleFileText {
    QString text;
    QString error; // empty when the file was read; otherwise why not, for the user
};

// The text of the file at path, read within a bounded time (readFileBytes). A file whose text is
// longer than maxLength characters is refused unread, or unused when only its decoded text shows
// that it is too long.
SampleFileText readSampleFile(const QString& path, qsizetype maxLength);

// The same, without waiting: done gets the text or the refusal from context's event loop
// (readFileBytesLater).
BackgroundCall readSampleFileLater(const QString& path, qsizetype maxLength, QObject* context,
                                   std::function<void(SampleFileText)> done);

// Writes the text as UTF-8 lines, each memo line followed by "\n" except a last one that was
// not, as a whole file (writeWholeFile). A text holding U+0000, which would not open again, is
// not written. Returns why it failed, empty on success.
QString writeSampleFile(const QString& path, const QString& text);

} // namespace samplestat
