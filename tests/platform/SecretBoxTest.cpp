#include "platform/SecretBox.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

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

} // namespace
} // namespace kv::test
