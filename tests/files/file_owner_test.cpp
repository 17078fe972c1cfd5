#include "child_process.h"
#include "sample_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace samplestat {
namespace {

// Users and groups that need no entry in the system's user database: the kernel knows them by
// their numbers, and so does a save.
constexpr uid_t Root = 0;
constexpr uid_t Saver = 1001;
constexpr uid_t Other = 1002;
constexpr gid_t SaversGroup = 1001;
constexpr gid_t SharedGroup = 2000;
constexpr gid_t ForeignGroup = 3000;

struct Owner {
    uid_t uid;
    gid_t gid;
    mode_t mode;
};

bool operator==(const Owner& a, const Owner& b) {
    return a.uid == b.uid && a.gid == b.gid && a.mode == b.mode;
}

std::ostream& operator<<(std::ostream& out, const Owner& owner) {
    return out << owner.uid << ':' << owner.gid << " mode 0" << std::oct << owner.mode << std::dec;
}

Owner ownerOf(const QString& path) {
    struct stat status = {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return {status.st_uid, status.st_gid, status.st_mode & 07777};
}

bool setOwner(const QString& path, const Owner& owner) {
    const QByteArray name = QFile::encodeName(path);
    return ::chown(name.constData(), owner.uid, owner.gid) == 0 &&
           ::chmod(name.constData(), owner.mode) == 0;
}

// Saves text to path as the user, a member of SharedGroup as well as of its own group, in a
// process of its own; returns the reason of a failure, empty on success.
std::string saveAs(uid_t user, const QString& path, const QString& text) {
    const testing::ChildEnd child = testing::runInChild([&]() -> std::string {
        ::umask(022);
        const gid_t groups[] = {SharedGroup};
        if (user != Root && (::setgroups(1, groups) != 0 ||
                             ::setresgid(SaversGroup, SaversGroup, SaversGroup) != 0 ||
                             ::setresuid(user, user, user) != 0))
            return "could not become the user";
        return writeSampleFile(path, text).toStdString();
    });
    return child.exited ? child.output
                        : "the saving process ended by signal " + std::to_string(child.signal);
}

// A save keeps the replaced file's owner and group, or refuses and names them; it never gives a
// new file the bits that run a program as its owner or group.
TEST(FileOwner, ASaveKeepsTheOwnerGroupAndModeOrSaysWhyNot) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "saving as another user needs root";
    QTemporaryDir top;
    ::chmod(QFile::encodeName(top.path()).constData(), 0755);
    const QString folder = top.filePath("shared");
    QDir().mkdir(folder);
    // A folder of the group's, as a course's shared folder is: what is made in it is the
    // group's.
    ASSERT_TRUE(setOwner(folder, {Other, SharedGroup, 02775}));
    if (ownerOf(folder) != Owner{Other, SharedGroup, 02775})
        GTEST_SKIP() << "this file system does not keep owners";

    const struct {
        const char* what;
        uid_t saver;
        std::optional<Owner> before; // none: a new file
        const char* refusal;         // in the reason, or empty when it saves
        Owner after;
    } cases[] = {
        {"root over another user's file",
         Root,
         Owner{Other, SharedGroup, 0664},
         "",
         {Other, SharedGroup, 0664}},
        {"root over a setuid program of root's",
         Root,
         Owner{Root, Root, 06755},
         "",
         {Root, Root, 0755}},
        {"root over another user's setgid program",
         Root,
         Owner{Other, SharedGroup, 02775},
         "",
         {Other, SharedGroup, 0775}},
        {"a user over another user's file of their group",
         Saver,
         Owner{Other, SharedGroup, 0664},
         "это файл пользователя «",
         {Other, SharedGroup, 0664}},
        {"a user over their own file of their group",
         Saver,
         Owner{Saver, SharedGroup, 0660},
         "",
         {Saver, SharedGroup, 0660}},
        {"a user over their own file of a group they are not in",
         Saver,
         Owner{Saver, ForeignGroup, 0666},
         "файл принадлежит группе «",
         {Saver, ForeignGroup, 0666}},
        {"a user over their own setuid program",
         Saver,
         Owner{Saver, SaversGroup, 04755},
         "",
         {Saver, SaversGroup, 0755}},
        {"a user making a file", Saver, std::nullopt, "", {Saver, SharedGroup, 0644}},
    };
    const QString path = folder + "/sample.txt";
    for (const auto& c : cases) {
        QFile::remove(path);
        if (c.before) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("old\n");
            file.close();
            ASSERT_TRUE(setOwner(path, *c.before)) << c.what;
        }
        const std::string error = saveAs(c.saver, path, "new\n");
        const bool saved = *c.refusal == '\0';
        if (saved)
            EXPECT_EQ(error, "") << c.what;
        else
            EXPECT_NE(error.find(c.refusal), std::string::npos) << c.what << ": " << error;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.what;
        EXPECT_EQ(file.readAll(), saved ? "new\n" : "old\n") << c.what;
        EXPECT_EQ(ownerOf(path), c.after) << c.what;
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"sample.txt"})
            << c.what;
    }
}

} // namespace
} // namespace samplestat
