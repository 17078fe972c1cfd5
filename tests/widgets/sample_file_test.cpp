#include "sample_file.h"

#include "bounded_read.h"
#include "liveness_guard.h"

#include "qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <string>
#include <thread>
#include <vector>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace samplestat {
namespace {

using namespace Qt::StringLiterals;

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one, so a comparison with
    // expected contents fails visibly instead of matching "".
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed ASSERT leaves only this helper, not the test that called it. The file is closed,
    // and so flushed, when it goes out of scope, so a caller can read it back at once.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The text in that encoding, after its byte order mark.
QByteArray marked(QStringConverter::Encoding encoding, const QString& text) {
    // The encoder writes its mark only at the start of its output, so each call needs a fresh one.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

struct DecodeCase {
    const char* what;
    QByteArray bytes;
    QString text;
};

TEST(SampleFile, DecodesUtf8WithOrWithoutAMarkAndElseWindows1251) {
    // Some literals are split because an escape would swallow the next character: "\xBF4" would be
    // one hexadecimal escape and "\02" one octal. Bytes with zeros inside need an explicit length,
    // as a plain C string ends at the first zero; the UTF-16 case has 2 bytes of mark and 6
    // characters of 2 bytes, 14 in all.
    const DecodeCase cases[] = {
        {"UTF-8", "4,29\n\xD0\xBF\xD1\x8F\xD1\x82\xD1\x8C\n", "4,29\nпять\n"},
        {"UTF-8 with its mark",
         "\xEF\xBB\xBF"
         "4,29\n0,42",
         "4,29\n0,42"},
        {"only the mark", "\xEF\xBB\xBF", ""},
        {"Windows-1251", "4,29\n\xEF\xFF\xF2\xFC\n", "4,29\nпять\n"},
        // A UTF-8 character cut off at the end is no longer valid UTF-8.
        {"a cut UTF-8 character", "4,29\n\xD0", "4,29\nР"},
        {"Windows line breaks", "4,29\r\n0,42\r\n", "4,29\n0,42\n"},
        {"old Mac line breaks", "4,29\r0,42\r", "4,29\n0,42\n"},
        {"UTF-16 with its mark",
         QByteArray("\xFF\xFE"
                    "4\0,\0"
                    "2\0"
                    "9\0\n\0?\x04",
                    14),
         "4,29\nп"},
    };
    for (const DecodeCase& c : cases) {
        const DecodedText decoded = decodeSampleText(c.bytes);
        // The refusal is checked apart from the text, since a file with only a mark rightly
        // decodes to an empty text.
        EXPECT_EQ(decoded.refusal, DecodedText::Refusal::None) << c.what;
        EXPECT_EQ(decoded.text, c.text) << c.what;
    }
}

// The text in that encoding, without a mark.
QByteArray unmarked(QStringConverter::Encoding encoding, const QString& text) {
    return QStringEncoder(encoding)(text);
}

// Zero bytes are no text, but for UTF-16 and UTF-32 under their mark and UTF-16 whose zeros are
// all at one parity.
TEST(SampleFile, TellsTextWithZerosFromNone) {
    using Refusal = DecodedText::Refusal;
    const QString sample = "4,29\r\nпять\t0,42\n";
    const struct {
        const char* what;
        QByteArray bytes;
        Refusal refusal;
    } cases[] = {
        {"UTF-16 LE without a mark", unmarked(QStringConverter::Utf16LE, sample), Refusal::None},
        {"UTF-16 BE without a mark", unmarked(QStringConverter::Utf16BE, sample), Refusal::None},
        {"UTF-32 with its mark", marked(QStringConverter::Utf32LE, sample), Refusal::None},
        {"a zero byte in UTF-8", QByteArray("4\0\n2", 4), Refusal::ZeroCharacters},
        {"a zero byte after a UTF-8 mark",
         QByteArray("\xEF\xBB\xBF"
                    "4\0",
                    5),
         Refusal::ZeroCharacters},
        {"zeros at both parities",
         QByteArray("\0\0"
                    "12"
                    "\x01\0",
                    6),
         Refusal::ZeroCharacters},
        {"UTF-32 without a mark", unmarked(QStringConverter::Utf32LE, sample),
         Refusal::ZeroCharacters},
        {"UTF-16 cut in a character", unmarked(QStringConverter::Utf16LE, sample).chopped(1),
         Refusal::DamagedUtf16},
        {"binary zeros at odd bytes", QByteArray("\x01\0\x02\0", 4), Refusal::DamagedUtf16},
        {"an unpaired surrogate",
         QByteArray("4\0"
                    "\x34\xDC\n\0",
                    6),
         Refusal::DamagedUtf16},
        {"a zero here and there", QByteArray("4,29\0\n0,42\n", 11), Refusal::ZeroCharacters},
        {"a zero character in UTF-16 with its mark",
         marked(QStringConverter::Utf16LE, sample + QChar(0)), Refusal::ZeroCharacters},
        {"a zero character in UTF-32 with its mark",
         marked(QStringConverter::Utf32BE, QChar(0) + sample), Refusal::ZeroCharacters},
    };
    for (const auto& c : cases) {
        const DecodedText decoded = decodeSampleText(c.bytes);
        EXPECT_EQ(decoded.refusal, c.refusal) << c.what;
        EXPECT_EQ(decoded.text, c.refusal == Refusal::None ? "4,29\nпять\t0,42\n" : "") << c.what;
    }
}

// Each test gets a new instance and so an empty folder of its own, which is deleted with its
// contents afterwards.
class SampleFileOnDisk : public ::testing::Test {
protected:
    QString path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
    QTemporaryDir folder_;
};

TEST_F(SampleFileOnDisk, ReadsAFileUpToTheLimitInCharactersNotBytes) {
    // A small limit keeps the byte counts easy to follow: eight UTF-32 line breaks take 4 bytes of
    // mark and 8 * 8 bytes, 68 in all, yet read as 8 characters. Three stray bytes make 71 and
    // must still pass, while the last case has 72 bytes.
    constexpr qsizetype Limit = 8;
    struct Case {
        const char* what;
        QByteArray bytes;
        bool read;
    };
    const Case cases[] = {
        {"as many characters as the limit", "12345678", true},
        {"one character more", "123456789", false},
        {"the limit in two-byte characters", QString(Limit, u'п').toUtf8(), true},
        {"the limit in three-byte characters and a mark",
         "\xEF\xBB\xBF" + QString(Limit, u'€').toUtf8(), true},
        // Up to eight bytes a character: a UTF-32 CR LF reads as one "\n".
        {"the limit in UTF-32", marked(QStringConverter::Utf32LE, QString(Limit, u'7')), true},
        {"one character more in UTF-32",
         marked(QStringConverter::Utf32BE, QString(Limit + 1, u'7')), false},
        {"the limit in UTF-16 Windows line breaks",
         marked(QStringConverter::Utf16LE, QString("\r\n").repeated(Limit)), true},
        {"the limit in UTF-32 Windows line breaks",
         marked(QStringConverter::Utf32BE, QString("\r\n").repeated(Limit)), true},
        {"the limit in UTF-32 Windows line breaks, cut in a character",
         marked(QStringConverter::Utf32BE, QString("\r\n").repeated(Limit)) + QByteArray(3, '\0'),
         true},
        {"more bytes than the limit can take", QByteArray(8 * Limit + 8, '1'), false},
    };
    for (const Case& c : cases) {
        // The same file is used for every case; opening it for writing only truncates it, so a
        // shorter case keeps no tail of a longer one.
        writeBytes(path("sample.txt"), c.bytes);
        const SampleFileText file = readSampleFile(path("sample.txt"), Limit);
        EXPECT_EQ(file.error.isEmpty(), c.read) << c.what << ": " << file.error.toStdString();
        // A file over the limit gives no text at all, not its first characters.
        EXPECT_EQ(file.text, c.read ? decodeSampleText(c.bytes).text : QString()) << c.what;
        if (!c.read) {
            EXPECT_TRUE(file.error.contains(u"sample.txt")) << file.error.toStdString();
        }
    }
}

TEST_F(SampleFileOnDisk, SaysWhyAFileCannotBeRead) {
    QDir(folder_.path()).mkdir("folder");
    ASSERT_EQ(mkfifo(path("pipe").toLocal8Bit().constData(), 0600), 0);
    // Opening /proc/kmsg normally takes root's rights; another user would be refused for lack of
    // permission before the reason tested here, so that run looks at /proc/self/stat instead.
    const struct {
        QString path;
        const char* why;
    } cases[] = {
        {path("missing.txt"), "нет такого файла или папки"},
        {path("folder"), "папка"},
        // A pipe would block until something writes to it, /dev/zero would never end.
        {path("pipe"), "устройство или канал"},
        {"/dev/zero", "устройство или канал"},
        // The kernel's files say they are regular; /proc/kmsg waits for the next message.
        {"/proc/self/status", "файл ядра"},
        {"/sys/kernel/uevent_seqnum", "файл ядра"},
        {geteuid() == 0 ? "/proc/kmsg" : "/proc/self/stat", "файл ядра"},
    };
    for (const auto& c : cases) {
        const SampleFileText file = readSampleFile(c.path, 100);
        EXPECT_TRUE(file.text.isEmpty()) << c.path.toStdString();
        EXPECT_TRUE(file.error.contains(QFileInfo(c.path).fileName()) &&
                    file.error.contains(QString::fromUtf8(c.why)))
            << c.path.toStdString() << ": " << file.error.toStdString();
    }
}

// A file swapped for a pipe between a look at its type and its opening would block the open:
// each read gives the file's text or refuses the pipe, at once.
TEST_F(SampleFileOnDisk, AFileSwappedForAPipeNeverBlocks) {
    writeBytes(path("sample.txt"), "7\n");
    ASSERT_EQ(mkfifo(path("pipe").toLocal8Bit().constData(), 0600), 0);
    // The names are encoded once, before the thread starts, and outlive it, so the loop can use
    // their raw pointers. RENAME_EXCHANGE swaps both names in one step: "sample.txt" exists at
    // every moment, and a read cannot fail because the file is missing.
    const QByteArray file = QFile::encodeName(path("sample.txt"));
    const QByteArray pipe = QFile::encodeName(path("pipe"));
    std::atomic<bool> stop = false;
    std::thread swapper([&] {
        while (!stop)
            ::renameat2(AT_FDCWD, file.constData(), AT_FDCWD, pipe.constData(), RENAME_EXCHANGE);
    });
    testing::LivenessGuard guard(std::chrono::seconds(5));
    int texts = 0;
    int pipes = 0;
    for (int attempt = 0; attempt < 500; ++attempt) {
        // Only the read itself is between begin and end, and the attempt's number goes into the
        // description.
        guard.begin("reading a file swapped for a pipe, attempt " + std::to_string(attempt));
        const SampleFileText read = readSampleFile(path("sample.txt"), 100);
        guard.end();
        if (read.error.isEmpty()) {
            EXPECT_EQ(read.text, "7\n");
            ++texts;
        } else {
            EXPECT_TRUE(read.error.contains(u"устройство или канал")) << read.error.toStdString();
            ++pipes;
        }
    }
    // The flag must be set before the join, or the join would wait for ever; the join must come
    // before the locals the thread refers to are gone.
    stop = true;
    swapper.join();
    // Both kinds must have turned up, otherwise the swapping did not overlap the reads and the
    // test has shown nothing.
    EXPECT_GT(texts, 0);
    EXPECT_GT(pipes, 0);
}

// A read that does not come back (a network mount that stopped answering) is given up on once
// its time is up, and the next read is not held up by it.
TEST(BoundedRead, AReadThatHangsTimesOut) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    const auto start = std::chrono::steady_clock::now();
    // The read holds its own copy of the shared future, not a reference to this test's locals,
    // because it goes on waiting after readWithin has returned.
    const FileBytes hung = readWithin(
        [released] {
            released.wait();
            return FileBytes{};
        },
        std::chrono::milliseconds(200));
    const auto taken = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(hung.outcome, FileBytes::Outcome::TimedOut);
    // The lower bound shows that the whole time was granted. The upper one shows that the call did
    // not wait for the read to end, which cannot happen before the release at the bottom of the
    // test.
    EXPECT_GE(taken, std::chrono::milliseconds(200));
    EXPECT_LT(taken, std::chrono::seconds(2));

    const auto readAtOnce = [] { return FileBytes{{}, "1\n", 0}; };
    // The first read is still blocked here, so this one would time out as well if the two had to
    // take turns.
    const FileBytes next = readWithin(readAtOnce, std::chrono::milliseconds(200));
    EXPECT_EQ(next.outcome, FileBytes::Outcome::Read);
    EXPECT_EQ(next.bytes, "1\n");
    release.set_value(); // the abandoned read ends with the test
}

// Work on a thread of its own ends once, from the event loop: after it returned, or when its
// time is up, when nothing comes after; a call cancelled or whose context is gone ends silently.
TEST(BackgroundCall, EndsOnceFromTheEventLoop) {
    enum class Then { Wait, Cancel, LoseContext };
    const struct {
        const char* what;
        bool hangs;
        Then then;
        std::vector<CallEnding> endings;
    } cases[] = {
        {"work that returns", false, Then::Wait, {CallEnding::Done}},
        {"work that hangs", true, Then::Wait, {CallEnding::TimedOut}},
        {"a cancelled call", false, Then::Cancel, {}},
        {"a call whose context is gone", true, Then::LoseContext, {}},
    };
    for (const auto& c : cases) {
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        auto context = std::make_unique<QObject>();
        std::vector<CallEnding> endings;
        BackgroundCall call = callInBackground(
            [hangs = c.hangs, released] {
                if (hangs)
                    released.wait();
            },
            std::chrono::milliseconds(200), context.get(),
            [&endings](CallEnding ending) { endings.push_back(ending); });
        EXPECT_TRUE(endings.empty()) << c.what << ": it ended inside the call";
        if (c.then == Then::Cancel)
            call.cancel();
        if (c.then == Then::LoseContext)
            context.reset();
        QTest::qWait(400);
        release.set_value(); // what comes after the time is up is dropped
        QTest::qWait(100);
        EXPECT_EQ(endings, c.endings) << c.what;
        EXPECT_FALSE(call.pending()) << c.what;
    }
}

TEST_F(SampleFileOnDisk, WritesUtf8LinesThatReadBackTheSame) {
    const QString text = "4,29\nпять\n\n  0,42 \n1E200";
    ASSERT_EQ(writeSampleFile(path("sample.txt"), text), "");
    EXPECT_EQ(contentsOf(path("sample.txt")), text.toUtf8()) << "no mark, no CR";
    EXPECT_EQ(readSampleFile(path("sample.txt"), 100).text, text);

    // Saving again replaces the file whole.
    ASSERT_EQ(writeSampleFile(path("sample.txt"), "0\n"), "");
    EXPECT_EQ(contentsOf(path("sample.txt")), "0\n");

    // A text that would not open again is not written.
    const QString error = writeSampleFile(path("sample.txt"), u"1\n"_s + QChar(0));
    EXPECT_TRUE(error.contains(u"нулевой символ")) << error.toStdString();
    EXPECT_EQ(contentsOf(path("sample.txt")), "0\n");
}

// A folder no one may write to, root too: root ignores the permission bits but not the
// immutable attribute, which only root may set.
class LockedFolder {
public:
    explicit LockedFolder(QString path) : path_(std::move(path)) {
        // The permissions change first, because an immutable folder no longer accepts such a
        // change; the destructor goes the other way round for the same reason.
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner);
        if (geteuid() == 0)
            immutable_ = QProcess::execute("chattr", {"+i", path_}) == 0;
    }
    ~LockedFolder() {
        if (immutable_)
            QProcess::execute("chattr", {"-i", path_});
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Tries to create a file rather than trust the permission bits, which say nothing about root
    // or about a failed chattr. A probe that succeeds is removed again.
    bool locked() const {
        QFile probe(path_ + "/probe");
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.remove();
        return false;
    }

private:
    QString path_;
    bool immutable_ = false;
};

TEST_F(SampleFileOnDisk, AFailedSaveLeavesTheOldFileWhole) {
    ASSERT_EQ(writeSampleFile(path("sample.txt"), "old\n"), "");
    {
        // The block ends the lock before the folder is examined and later deleted; the destructor
        // also runs when the test is skipped from inside it.
        const LockedFolder locked(folder_.path());
        if (!locked.locked())
            GTEST_SKIP() << "this file system lets this user write to any folder";
        const QString error = writeSampleFile(path("sample.txt"), "new\n");
        EXPECT_TRUE(error.contains(u"sample.txt")) << error.toStdString();
    }
    EXPECT_EQ(contentsOf(path("sample.txt")), "old\n");
    // Only the old file may be in the folder: a temporary file left by the failed save would show
    // up here.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{"sample.txt"});
}

// A write that fails half-way (a full disk, a quota): the largest file size the process may
// write holds for root as well.
TEST_F(SampleFileOnDisk, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
    ASSERT_EQ(writeSampleFile(path("sample.txt"), "old\n"), "");
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN); // else the write ends the process
    rlimit small = before;
    // Only the soft limit is lowered, so an ordinary user can raise it again. The text takes 65536
    // bytes, so the write stops after 4096 of them with an error.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString error = writeSampleFile(path("sample.txt"), QString(65536, u'7'));
    // The limit holds for the whole process, so it is put back before the checks, whose own output
    // may go to a file.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_TRUE(error.contains(u"sample.txt")) << error.toStdString();
    EXPECT_EQ(contentsOf(path("sample.txt")), "old\n");
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{"sample.txt"});
}

} // namespace
} // namespace samplestat
