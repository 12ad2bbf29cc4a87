#include "platform/SecretBox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kv::test {
namespace {

mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

TEST(SecretBox, SealsUnderAKeyOnlyTheUserCanReadAndOpensItAgain) {
    QTemporaryDir dir;
    const QString keyPath = SecretBox::keyPathBeside(dir.filePath("korvanth/korvanth.ini"));
    EXPECT_EQ(keyPath, dir.filePath("korvanth/secret.key"));
    SecretBox box(keyPath);
    const QString sealed = box.protect(QStringLiteral("hunter2 \u00e9"));
    EXPECT_TRUE(SecretBox::isProtected(sealed));
    EXPECT_FALSE(sealed.contains(QStringLiteral("hunter2")));
    EXPECT_NE(sealed, box.protect(QStringLiteral("hunter2 \u00e9"))); // a fresh nonce each time
    EXPECT_EQ(modeOf(keyPath), 0600u);
    EXPECT_EQ(QFile(keyPath).size(), 32);

    SecretBox again(keyPath); // the next run of the same user
    EXPECT_EQ(again.reveal(sealed), QStringLiteral("hunter2 \u00e9"));
    EXPECT_EQ(again.reveal(box.protect(QString())), QString());
}

TEST(SecretBox, APlainLegacyValueIsReadUnchanged) {
    QTemporaryDir dir;
    SecretBox box(dir.filePath("secret.key"));
    EXPECT_EQ(box.reveal(QStringLiteral("old plain password")),
              QStringLiteral("old plain password"));
    EXPECT_EQ(box.reveal(QString()), QString());
    EXPECT_FALSE(QFile::exists(dir.filePath("secret.key"))); // reading makes no key
}

TEST(SecretBox, AValueThatDoesNotOpenGivesNothing) {
    QTemporaryDir dir;
    SecretBox mine(dir.filePath("a/secret.key"));
    SecretBox other(dir.filePath("b/secret.key"));
    const QString sealed = mine.protect(QStringLiteral("pw"));
    other.protect(QStringLiteral("x"));
    EXPECT_EQ(other.reveal(sealed), QString());
    QString tampered = sealed;
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_EQ(mine.reveal(tampered), QString());
    EXPECT_EQ(mine.reveal(QStringLiteral("sbx1:not base64!")), QString());
    EXPECT_EQ(mine.reveal(QStringLiteral("sbx1:")), QString());
}

TEST(SecretBox, AKeyFileOthersCouldReadIsTightened) {
    QTemporaryDir dir;
    const QString keyPath = dir.filePath("secret.key");
    SecretBox(keyPath).protect(QStringLiteral("pw"));
    ::chmod(QFile::encodeName(keyPath).constData(), 0644);
    SecretBox(keyPath).protect(QStringLiteral("pw"));
    EXPECT_EQ(modeOf(keyPath), 0600u);
}

// Runs `body` in a child process in which no file may grow beyond 0 bytes (RLIMIT_FSIZE 0), so
// that every write into a file fails there: with SIGXFSZ ignored the write returns EFBIG; with
// it left alone the write ends the child, as the system ends any program that writes past its
// limit. Returns the child's wait status.
int inChildThatCannotWrite(bool writeEndsIt, const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        std::signal(SIGXFSZ, writeEndsIt ? SIG_DFL : SIG_IGN);
        std::_Exit(body());
    }
    int status = -1;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST(SecretBox, AKeyThatCannotBeWrittenIsReportedAndLeavesNoKeyFile) {
    for (const bool writeEndsIt : {false, true}) {
        SCOPED_TRACE(writeEndsIt ? "the write ends the run" : "the write fails");
        QTemporaryDir dir;
        const QString keyPath = dir.filePath("korvanth/secret.key");
        const int status = inChildThatCannotWrite(writeEndsIt, [&] {
            // 3: sealed although the key could not be kept; 2: refused, as it must be.
            return SecretBox(keyPath).protect(QStringLiteral("pw")).isEmpty() ? 2 : 3;
        });
        if (writeEndsIt) {
            ASSERT_TRUE(WIFSIGNALED(status)) << status;
            EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        } else {
            ASSERT_TRUE(WIFEXITED(status)) << status;
            EXPECT_EQ(WEXITSTATUS(status), 2);
            // Nothing is left behind, not even a half-written file under another name.
            const QStringList left =
                QDir(dir.filePath("korvanth")).entryList(QDir::Files | QDir::Hidden);
            EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
        }
        EXPECT_FALSE(QFile::exists(keyPath));

        // The next run makes its key as if nothing had happened.
        SecretBox next(keyPath);
        const QString sealed = next.protect(QStringLiteral("pw"));
        ASSERT_TRUE(SecretBox::isProtected(sealed));
        EXPECT_EQ(QFile(keyPath).size(), 32);
        EXPECT_EQ(modeOf(keyPath), 0600u);
        EXPECT_EQ(SecretBox(keyPath).reveal(sealed), QStringLiteral("pw"));
    }
}

} // namespace
} // namespace kv::test
