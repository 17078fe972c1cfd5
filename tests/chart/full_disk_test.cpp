#include "calculation_record.h"
#include "chart_image_export.h"
#include "initial_sample.h"
#include "memory_sample_list.h"
#include "report_document.h"
#include "sample_file.h"

#include "chart_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

// Saves on a file system with no room left, or room for part of the file. Mounting one takes
// root, so this runs as a program of its own; without root it is skipped.

namespace samplestat::testing {
namespace {

constexpr qsizetype Page = 4096;

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

std::string joined(const QStringList& names) { return names.join(u' ').toStdString(); }

// A small tmpfs over a temporary folder, unmounted when the test ends.
class SmallFileSystem {
public:
    SmallFileSystem() {
        if (geteuid() == 0 && folder_.isValid())
            mounted_ = ::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0,
                               "size=2m,mode=0700") == 0;
    }
    ~SmallFileSystem() {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    QString path(const QString& name) const { return folder_.filePath(name); }
    QStringList files() const { return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden); }

    // Writes a file that takes every byte left, then gives back the pages asked for.
    void fill(qsizetype pagesLeft) {
        const int fd = ::open(QFile::encodeName(path("filler")).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray page(Page, 'f');
        off_t size = 0;
        for (ssize_t n; (n = ::write(fd, page.constData(), page.size())) > 0;)
            size += n;
        while (::write(fd, "f", 1) > 0)
            ++size;
        EXPECT_EQ(errno, ENOSPC);
        ASSERT_EQ(::ftruncate(fd, std::max<off_t>(0, size - pagesLeft * Page)), 0);
        ::close(fd);
    }
    void empty() {
        for (const QString& name : files())
            QFile::remove(path(name));
    }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
};

using Save = std::function<QString(const QString&)>;

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        if (!disk_.mounted())
            GTEST_SKIP() << "could not mount a small tmpfs (that takes root): saves on a full "
                            "disk are not tested";
    }

    // Runs the save with no room on the disk, and with room for half of what it writes, over an
    // existing file and to a new one. Each fails, saying why, leaves the old file as it was and
    // nothing beside it; then the same save succeeds once there is room.
    void expectRefusedWhenFull(const QString& name, qsizetype size, const Save& save) {
        for (const qsizetype pagesLeft : {qsizetype(0), size / 2 / Page})
            for (const bool existing : {true, false}) {
                SCOPED_TRACE(std::to_string(size) + " bytes, " + std::to_string(pagesLeft) +
                             " pages left, " + (existing ? "over an existing file" : "a new file"));
                disk_.empty();
                const QByteArray old(486, 'o');
                if (existing) {
                    QFile file(disk_.path(name));
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                    ASSERT_EQ(file.write(old), old.size());
                }
                disk_.fill(pagesLeft);
                const QStringList before = disk_.files();
                const QString error = save(disk_.path(name));
                EXPECT_TRUE(error.contains(name)) << error.toStdString();
                EXPECT_TRUE(error.contains(u"на диске нет места")) << error.toStdString();
                EXPECT_EQ(joined(disk_.files()), joined(before));
                if (existing) {
                    const QByteArray now = contentsOf(disk_.path(name));
                    EXPECT_TRUE(now == old) << "the old file now has " << now.size() << " bytes";
                }

                QFile::remove(disk_.path("filler"));
                EXPECT_EQ(save(disk_.path(name)).toStdString(), "") << "with room on the disk";
                EXPECT_EQ(QFileInfo(disk_.path(name)).size(), size);
            }
    }

    SmallFileSystem disk_;
};

// Up to 16 KiB a write may wait in a buffer and fail only when it is flushed.
TEST_F(FullDisk, ASampleSaveFailsWholeAtEverySize) {
    for (const qsizetype size : {1, 486, 16 * 1024 - 1, 16 * 1024, 16 * 1024 + 1, 1024 * 1024})
        expectRefusedWhenFull("sample.txt", size, [size](const QString& path) {
            return writeSampleFile(path, QString(size, u'7'));
        });
}

// The images of a chart of 4 points and of 2,000: a PDF of either side of 16 KiB, PNG and SVG
// images of tens of kilobytes.
TEST_F(FullDisk, AChartImageSaveFailsWhole) {
    const struct {
        const char* name;
        ChartImageFormat format;
    } formats[] = {{"chart.png", ChartImageFormat::Png},
                   {"chart.svg", ChartImageFormat::Svg},
                   {"chart.pdf", ChartImageFormat::Pdf}};
    for (const int points : {4, 2000}) {
        ChartWindow window;
        window.draw([points](PlotSeries& series) {
            for (int i = 0; i < points; ++i)
                series.addPoint(i, (i * 7919) % 101);
        });
        for (const auto& format : formats) {
            QTemporaryDir spare;
            const QString sized = spare.filePath(format.name);
            ASSERT_EQ(saveChartImage(window.view(), sized, format.format).toStdString(), "");
            expectRefusedWhenFull(format.name, QFileInfo(sized).size(),
                                  [&window, &format](const QString& path) {
                                      return saveChartImage(window.view(), path, format.format);
                                  });
        }
    }
}

// The initial sample's report, a PDF of tens of kilobytes.
TEST_F(FullDisk, AReportSaveFailsWhole) {
    MemorySampleList lines(initialSampleLines(DecimalSeparator::comma()));
    SampleStore store{};
    const ReportContent report =
        reportContent(calculateAndRecord(lines, store, DecimalSeparator::comma()));
    const ReportHeading heading{QDate(2027, 1, 4), QStringLiteral("Иванов И. И.")};
    const qsizetype size = reportPdf(report, heading).size();
    expectRefusedWhenFull("report.pdf", size, [&](const QString& path) {
        return saveReportPdf(path, report, heading);
    });
}

// A device is no file to replace: each save says so, and nothing is written beside it.
TEST(DeviceFile, ASaveToDevFullIsRefused) {
    const auto listing = [] {
        return joined(QDir("/dev").entryList(QDir::AllEntries | QDir::Hidden | QDir::System));
    };
    const std::string before = listing();
    ChartWindow window;
    window.add({{0, 0}, {1, 2}});
    const std::pair<const char*, Save> saves[] = {
        {"sample", [](const QString& path) { return writeSampleFile(path, "1\n"); }},
        {"PNG",
         [&](const QString& p) { return saveChartImage(window.view(), p, ChartImageFormat::Png); }},
        {"SVG",
         [&](const QString& p) { return saveChartImage(window.view(), p, ChartImageFormat::Svg); }},
        {"PDF",
         [&](const QString& p) { return saveChartImage(window.view(), p, ChartImageFormat::Pdf); }},
    };
    for (const auto& [what, save] : saves) {
        const QString error = save("/dev/full");
        EXPECT_TRUE(error.contains(u"«full»") && error.contains(u"не обычный файл"))
            << what << ": " << error.toStdString();
    }
    EXPECT_EQ(listing(), before);
}

// Where /proc is not mounted (a container, a chroot), a save still replaces the old file whole,
// through a named temporary file, and leaves nothing beside it. Run in a child of its own,
// which alone loses /proc.
TEST(NoProc, ASaveReplacesTheFileWhereProcIsNotMounted) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("sample.txt");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old\n") == 4);
    old.close();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::umount2("/proc", MNT_DETACH) != 0)
            ::_exit(2);
        if (::access("/proc/self", F_OK) == 0)
            ::_exit(3);
        ::_exit(writeSampleFile(path, "1\n2\n").isEmpty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "could not unmount /proc in a mount namespace of its own (that takes root)";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(contentsOf(path), QByteArray("1\n2\n"));
    EXPECT_EQ(joined(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden)), "sample.txt");
}

} // namespace
} // namespace samplestat::testing
