#include "child_process.h"
#include "sample_file.h"
#include "system_error_text.h"
#include "temporary_name.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace samplestat {
namespace {

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

class WholeFile : public ::testing::Test {
protected:
    QString path(const QString& name) const { return folder_.filePath(name); }
    QTemporaryDir folder_;
};

// A save beyond the process's file size limit fails and says so; the program goes on and the
// old file stays whole.
TEST_F(WholeFile, AFileSizeLimitIsAnErrorNotTheProgramsEnd) {
    const struct {
        const char* what;
        rlim_t limit;
        qsizetype size;
        bool saved;
    } cases[] = {
        {"a memo twice the limit", 1000, 2000, false},
        {"a limit of nothing", 0, 10, false},
        {"a memo of the limit's size", 2000, 2000, true},
    };
    for (const auto& c : cases) {
        writeBytes(path("sample.txt"), "old\n");
        const QString text(c.size, u'7');
        const testing::ChildEnd child = testing::runInChild([&] {
            const rlimit limit = {c.limit, c.limit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            return writeSampleFile(path("sample.txt"), text).toStdString();
        });
        ASSERT_TRUE(child.exited) << c.what << ": ended by signal " << child.signal;
        const std::string& error = child.output;
        if (c.saved) {
            EXPECT_EQ(error, "") << c.what;
            EXPECT_EQ(contentsOf(path("sample.txt")), text.toUtf8()) << c.what;
        } else {
            EXPECT_NE(error.find("файл больше допустимого размера"), std::string::npos)
                << c.what << ": " << error;
            EXPECT_EQ(contentsOf(path("sample.txt")), "old\n") << c.what;
        }
        EXPECT_EQ(entriesOf(folder_.path()), QStringList{"sample.txt"}) << c.what;
    }
}

// The temporary's name does not grow with the target's: every name the folder takes saves, in
// one-byte and two-byte characters, first made and then replaced.
TEST_F(WholeFile, EveryNameTheFolderTakesSaves) {
    const long nameMax = ::pathconf(encoded(folder_.path()).constData(), _PC_NAME_MAX);
    ASSERT_GE(nameMax, 255);
    const struct {
        const char* what;
        QString name;
        bool saved;
    } cases[] = {
        {"240 bytes", QString(240, u'a'), true},
        {"241 bytes", QString(241, u'a'), true},
        {"254 bytes", QString(254, u'a'), true},
        {"255 bytes", QString(255, u'a'), true},
        {"240 bytes of Cyrillic", QString(120, u'я'), true},
        {"255 bytes of Cyrillic and a letter", QString(127, u'я') + u'x', true},
        {"256 bytes", QString(128, u'я'), false},
    };
    for (const auto& c : cases) {
        const QString target = path(c.name);
        for (const char* text : {"1\n", "2\n"}) {
            const QString error = writeSampleFile(target, text);
            if (c.saved) {
                EXPECT_EQ(error, "") << c.what;
                EXPECT_EQ(contentsOf(target), text) << c.what;
            } else {
                EXPECT_TRUE(error.contains(systemErrorText(ENAMETOOLONG))) << error.toStdString();
            }
        }
        QFile::remove(target);
        EXPECT_EQ(entriesOf(folder_.path()), QStringList{}) << c.what;
    }
}

// A save goes through a symbolic link, to the file it points to, whether that file exists or
// not; the link stays a link.
TEST_F(WholeFile, SavesThroughLinksExistingOrDangling) {
    QDir(folder_.path()).mkdir("real");
    QDir(folder_.path()).mkdir("links");
    const struct {
        const char* what;
        QStringList chain; // each link points to the next, the last to the file
        const char* file;
        bool exists;
    } cases[] = {
        {"a link to a file", {"../real/a.txt"}, "real/a.txt", true},
        {"a dangling link", {"../real/b.txt"}, "real/b.txt", false},
        {"an absolute dangling link", {path("real/c.txt")}, "real/c.txt", false},
        {"a link to a link to a file", {"second", "../real/d.txt"}, "real/d.txt", true},
        {"a link to a dangling link", {"second", "../real/e.txt"}, "real/e.txt", false},
    };
    for (const auto& c : cases) {
        if (c.exists)
            writeBytes(path(c.file), "old\n");
        const QString link = path("links/link");
        const QStringList names = {link, path("links/second")};
        for (qsizetype i = 0; i < c.chain.size(); ++i)
            ASSERT_EQ(::symlink(encoded(c.chain[i]).constData(), encoded(names[i]).constData()), 0);
        EXPECT_EQ(writeSampleFile(link, "new\n"), "") << c.what;
        EXPECT_EQ(contentsOf(path(c.file)), "new\n") << c.what;
        for (qsizetype i = 0; i < c.chain.size(); ++i) {
            EXPECT_TRUE(QFileInfo(names[i]).isSymLink()) << c.what;
            QFile::remove(names[i]);
        }
        EXPECT_EQ(entriesOf(path("links")), QStringList{}) << c.what;
        EXPECT_EQ(entriesOf(path("real")), QStringList{QString(c.file).mid(5)}) << c.what;
        QFile::remove(path(c.file));
    }

    // Links that lead nowhere a file can be are refused, and nothing is made.
    ASSERT_EQ(::symlink("loop", encoded(path("links/loop")).constData()), 0);
    ASSERT_EQ(::symlink("../real", encoded(path("links/folder")).constData()), 0);
    ASSERT_EQ(::symlink("../nowhere/f.txt", encoded(path("links/lost")).constData()), 0);
    const struct {
        const char* link;
        int error;
    } refused[] = {{"links/loop", ELOOP}, {"links/folder", EISDIR}, {"links/lost", ENOENT}};
    for (const auto& c : refused) {
        const QString error = writeSampleFile(path(c.link), "new\n");
        EXPECT_TRUE(error.contains(systemErrorText(c.error)))
            << c.link << ": " << error.toStdString();
    }
    EXPECT_EQ(entriesOf(path("real")), QStringList{});
}

// The temporary a save left when the program ended in the middle of it goes with the next save
// to that name; one that a save in progress holds, or one of another name, stays.
TEST_F(WholeFile, TheNextSaveRemovesTheTemporariesAnEndedSaveLeft) {
    const QByteArray target = "sample.txt";
    const QString abandoned = path(temporaryNameFor(target));
    const QString held = path(temporaryNameFor(target));
    const QString ofAnother = path(temporaryNameFor("other.txt"));
    const QString lookalike = path(".sample.txt.tmp");
    for (const QString& name : {abandoned, held, ofAnother, lookalike})
        writeBytes(name, "left\n");
    // A save in progress elsewhere holds its temporary locked.
    const int holder = ::open(encoded(held).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    ASSERT_EQ(writeSampleFile(path("sample.txt"), "new\n"), "");
    ::close(holder);
    QStringList expected = {QFileInfo(held).fileName(), QFileInfo(ofAnother).fileName(),
                            ".sample.txt.tmp", "sample.txt"};
    expected.sort();
    EXPECT_EQ(entriesOf(folder_.path()), expected);
}

// A FUSE folder (fuse_folder.py) mounted over a temporary folder while it lives; root only.
class FuseFolder {
public:
    explicit FuseFolder(const char* mode) {
        int pipe[2];
        if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0 || ::pipe(pipe) != 0)
            return;
        const QByteArray mount = QFile::encodeName(mount_.path());
        server_ = ::fork();
        if (server_ == 0) {
            ::dup2(pipe[1], STDOUT_FILENO);
            ::execl(SAMPLESTAT_FUSE_FOLDER, SAMPLESTAT_FUSE_FOLDER, mount.constData(), mode,
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipe[1]);
        pollfd ready = {pipe[0], POLLIN, 0};
        char line[16] = {};
        mounted_ = ::poll(&ready, 1, 10000) == 1 && ::read(pipe[0], line, sizeof line - 1) > 0 &&
                   QByteArray(line).startsWith("mounted");
        ::close(pipe[0]);
    }
    ~FuseFolder() {
        if (server_ <= 0)
            return;
        ::kill(server_, SIGKILL);
        ::waitpid(server_, nullptr, 0);
        ::umount2(QFile::encodeName(mount_.path()).constData(), MNT_DETACH);
    }
    FuseFolder(const FuseFolder&) = delete;
    FuseFolder& operator=(const FuseFolder&) = delete;

    bool mounted() const { return mounted_; }
    QString path(const char* name) const { return mount_.filePath(name); }

private:
    QTemporaryDir mount_;
    pid_t server_ = -1;
    bool mounted_ = false;
};

// The new name is on the disk only once the folder is: a folder that fails to sync is said to,
// though the file is replaced by then.
TEST(WholeFileOnAMount, SaysWhenTheFolderCouldNotBeSynced) {
    const FuseFolder folder("fail-folder-sync");
    if (!folder.mounted())
        GTEST_SKIP() << "a FUSE folder needs root, /dev/fuse, fuse3 and python3-fusepy";
    const QString error = writeSampleFile(folder.path("sample.txt"), "new\n");
    EXPECT_NE(error.indexOf(QStringLiteral("не записано на диск: ") + systemErrorText(EIO)), -1)
        << error.toStdString();
    EXPECT_EQ(contentsOf(folder.path("sample.txt")), "new\n");
}

// Every error a save can meet has a name of its own in the window's words.
TEST(SystemErrorText, NamesEveryErrorASaveCanMeet) {
    const int errors[] = {
        EACCES,   EPERM,       EROFS,     ENOSPC,       EDQUOT,       EFBIG,       ENAMETOOLONG,
        ELOOP,    EMFILE,      ENFILE,    ENOMEM,       EIO,          EAGAIN,      ETIMEDOUT,
        EBUSY,    ETXTBSY,     EXDEV,     EINVAL,       EOPNOTSUPP,   ENOSYS,      EINTR,
        EMLINK,   EEXIST,      ENOTEMPTY, ENXIO,        ENODEV,       EOVERFLOW,   EPIPE,
        ENOLCK,   EDEADLK,     ESTALE,    ENOTCONN,     ECONNABORTED, ECONNRESET,  ECONNREFUSED,
        ENETDOWN, ENETUNREACH, EHOSTDOWN, EHOSTUNREACH, EREMOTEIO,    EKEYEXPIRED, EUCLEAN,
        EBADMSG,  ENOBUFS,     ECANCELED, ENOENT,       ENOTDIR,      EISDIR,
    };
    for (const int error : errors)
        EXPECT_FALSE(systemErrorText(error).contains(QString::number(error)))
            << error << ": " << systemErrorText(error).toStdString();
}

} // namespace
} // namespace samplestat
