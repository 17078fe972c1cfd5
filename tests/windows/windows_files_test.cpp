// The window's files through Windows' own calls: the whole-or-refused save and the bounded read.
#include "bounded_read.h"
#include "sample_file.h"
#include "whole_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <windows.h>

namespace samplestat {
namespace {

using namespace std::chrono_literals;
using Outcome = FileBytes::Outcome;

class WindowsFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return folder_.filePath(name); }

    static void put(const QString& file, const QByteArray& bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }

    static QByteArray contentsOf(const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(none)");
    }

    // What the folder holds: a save leaves no file of its own beside the target.
    QStringList names() const {
        return QDir(folder_.path())
            .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    static std::wstring wide(const QString& file) {
        return QDir::toNativeSeparators(file).toStdWString();
    }

private:
    QTemporaryDir folder_;
};

TEST_F(WindowsFiles, ASaveWritesANewFileOrReplacesTheOldOneWithNothingLeftBeside) {
    const QByteArray crlf = "1,5\r\n2\r\n\xD7\xE8\xF1\xEB\xE0\r\n"; // bytes kept as they are
    EXPECT_EQ(writeWholeFile(path("new.txt"), crlf), QString());
    EXPECT_EQ(contentsOf(path("new.txt")), crlf);

    put(path("old.txt"), QByteArray(100000, 'x'));
    EXPECT_EQ(writeWholeFile(path("old.txt"), "short"), QString());
    EXPECT_EQ(contentsOf(path("old.txt")), "short");
    EXPECT_EQ(names(), QStringList({"new.txt", "old.txt"}));
}

TEST_F(WindowsFiles, ARefusedSaveSaysWhyAndLeavesTheOldFileWhole) {
    put(path("read-only.txt"), "old");
    ASSERT_TRUE(SetFileAttributesW(wide(path("read-only.txt")).c_str(), FILE_ATTRIBUTE_READONLY));
    put(path("held.txt"), "old");
    // Held open as an editor may hold it: no one else may delete or rename it.
    const HANDLE held = CreateFileW(wide(path("held.txt")).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(QDir(path("")).mkdir("folder"));

    const struct {
        const char* name;
        QString reasons; // any of them, split by '|'
    } cases[] = {
        {"read-only.txt", QStringLiteral("доступ запрещён")},
        {"held.txt", QStringLiteral("файл занят|доступ запрещён")},
        {"folder", QStringLiteral("это папка, а не файл")},
        {"missing/new.txt", QStringLiteral("нет такого файла или папки")},
    };
    for (const auto& c : cases) {
        const QString reason = writeWholeFile(path(c.name), "new");
        EXPECT_TRUE(c.reasons.split('|').contains(reason))
            << c.name << ": " << reason.toStdString();
    }
    CloseHandle(held);
    EXPECT_EQ(contentsOf(path("read-only.txt")), "old");
    EXPECT_EQ(contentsOf(path("held.txt")), "old");
    EXPECT_EQ(names(), QStringList({"folder", "held.txt", "read-only.txt"}));
    SetFileAttributesW(wide(path("read-only.txt")).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WindowsFiles, AReadTakesAFileOnADiskWithinItsLimitAndRefusesTheRest) {
    put(path("sample.txt"), "1\r\n2\r\n");
    QDir(path("")).mkdir("folder");
    const struct {
        QString path;
        qsizetype maxBytes;
        Outcome outcome;
    } cases[] = {
        {path("sample.txt"), 6, Outcome::Read},
        {path("sample.txt"), 5, Outcome::TooLarge},
        {path("folder"), 100, Outcome::Folder},
        {path("missing.txt"), 100, Outcome::Failed},
        {QStringLiteral("NUL"), 100, Outcome::NotARegularFile},
    };
    for (const auto& c : cases) {
        const FileBytes file = readFileBytes(c.path, c.maxBytes, 5s);
        EXPECT_EQ(file.outcome, c.outcome) << c.path.toStdString();
    }
    EXPECT_EQ(readFileBytes(path("sample.txt"), 100, 5s).bytes, "1\r\n2\r\n");
}

// The ANSI code page of a Russian Windows, 1251, and UTF-8 read alike, and a save reads back.
TEST_F(WindowsFiles, ASampleFileInWindows1251OrUtf8ReadsBackAsItWasSaved) {
    const QString lines = QStringLiteral("4,29\nЧисло\n");
    put(path("ansi.txt"), "4,29\r\n\xD7\xE8\xF1\xEB\xEE\r\n");
    put(path("utf8.txt"), lines.toUtf8());
    ASSERT_EQ(writeSampleFile(path("saved.txt"), lines), QString());
    for (const char* name : {"ansi.txt", "utf8.txt", "saved.txt"}) {
        const SampleFileText file = readSampleFile(path(name), 1000);
        EXPECT_EQ(file.error, QString()) << name;
        EXPECT_EQ(file.text, lines) << name;
    }
}

} // namespace
} // namespace samplestat
