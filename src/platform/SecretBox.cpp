/*
 * Seals and opens one stored secret with libsodium's crypto_secretbox under a 32-byte key kept in
 * a file. loadKey reads the key once, or creates it when the caller allows, and caches it in key_.
 * protect may create a key, but reveal only reads one, so opening never makes a key that cannot
 * match. Stack copies of the key and plain byte buffers are wiped with sodium_memzero, and the
 * cached key is wiped on destruction.
 */
#include "platform/SecretBox.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

// Key is a 32-byte array, so this keeps it the size secretbox expects before key_->data() is
// passed to it.
static_assert(crypto_secretbox_KEYBYTES == 32);

// Fills exactly `size` bytes and retries reads cut short by a signal. End of file before that
// gives false, and one more read must then find end of file, so a 31-byte and a 33-byte file are
// both rejected.
bool readAll(int fd, unsigned char* out, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, out + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    // The file must hold the key and nothing more.
    unsigned char extra;
    return ::read(fd, &extra, 1) == 0;
}

// The fsync puts the bytes on disk before loadKey renames the file to the key file's name.
bool writeAll(int fd, const unsigned char* data, std::size_t size) {
    std::size_t put = 0;
    while (put < size) {
        const ssize_t n = ::write(fd, data + put, size - put);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        put += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

} // namespace

SecretBox::SecretBox(QString keyPath) : keyPath_(std::move(keyPath)) {}

SecretBox::~SecretBox() {
    if (key_)
        sodium_memzero(key_->data(), key_->size());
}

QString SecretBox::keyPathBeside(const QString& settingsPath) {
    return QFileInfo(settingsPath).dir().filePath(QStringLiteral("secret.key"));
}

bool SecretBox::isProtected(const QString& stored) {
    return stored.startsWith(QLatin1String(kPrefix));
}

// A cached key returns at once, so after a success the file is read at most once per object.
// O_NOFOLLOW makes the open fail when the key path is a symbolic link.
bool SecretBox::loadKey(bool create) {
    if (key_)
        return true;
    if (sodium_init() < 0)
        return false;
    const QByteArray path = QFile::encodeName(keyPath_);
    Key key{};
    int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        // Only the owner may read the key; tighten a file that others could read.
        struct stat st {};
        if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0)
            ::fchmod(fd, S_IRUSR | S_IWUSR);
        const bool ok = readAll(fd, key.data(), key.size());
        ::close(fd);
        if (!ok) {
            sodium_memzero(key.data(), key.size());
            return false;
        }
        key_ = key;
        sodium_memzero(key.data(), key.size());
        return true;
    }
    // Only a missing file leads on to creating one, and only when create is true; any other open
    // failure returns false and leaves the path alone.
    if (!create || errno != ENOENT)
        return false;
    QDir().mkpath(QFileInfo(keyPath_).absolutePath());
    // The new key is written whole into a file of its own beside the key file (mode 0600) and
    // only then given the key file's name. A write that fails, or a run that ends meanwhile,
    // leaves no key file (an empty one would keep every later run from storing the password),
    // and no other run ever reads a key that is not complete.
    QByteArray temp = path + ".XXXXXX";
    fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    crypto_secretbox_keygen(key.data());
    bool written = writeAll(fd, key.data(), key.size());
    written = ::close(fd) == 0 && written;
    // RENAME_NOREPLACE makes the rename fail with EEXIST when a key file appeared in the meantime,
    // so an existing key is never replaced.
    if (written && ::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, path.constData(),
                               RENAME_NOREPLACE) == 0) {
        key_ = key;
        sodium_memzero(key.data(), key.size());
        return true;
    }
    const bool madeMeanwhile = written && errno == EEXIST; // by another run
    ::unlink(temp.constData());
    sodium_memzero(key.data(), key.size());
    // When another run created the key first, that key is read instead, so both runs seal with the
    // same key.
    return madeMeanwhile && loadKey(false);
}

// Sealed layout is a random nonce, then the MAC and ciphertext written after it. A 10-byte
// password gives 24 + 16 + 10 = 50 bytes, which is 68 base64 characters after the prefix. Because
// the nonce is fresh each time, two seals of one secret differ.
QString SecretBox::protect(const QString& secret) {
    if (!loadKey(true))
        return {};
    QByteArray plain = secret.toUtf8();
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(),
                      Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()),
                          static_cast<unsigned long long>(plain.size()), nonce, key_->data());
    sodium_memzero(plain.data(), static_cast<std::size_t>(plain.size()));
    return QLatin1String(kPrefix) + QString::fromLatin1(sealed.toBase64());
}

// Malformed base64, text shorter than nonce plus MAC, or a missing key file all give empty text;
// the size is checked before any key is read.
QString SecretBox::reveal(const QString& stored) {
    if (!isProtected(stored))
        return stored;
    const auto decoded = QByteArray::fromBase64Encoding(
        stored.mid(static_cast<qsizetype>(std::strlen(kPrefix))).toLatin1(),
        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    const QByteArray& sealed = *decoded;
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (sealed.size() < overhead || !loadKey(false))
        return {};
    QByteArray plain(sealed.size() - overhead, Qt::Uninitialized);
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    // The length is the MAC plus the ciphertext. A wrong key or damaged bytes make the MAC check
    // fail and return nonzero.
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
            static_cast<unsigned long long>(sealed.size() - crypto_secretbox_NONCEBYTES), nonce,
            key_->data()) != 0)
        return {};
    const QString secret = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), static_cast<std::size_t>(plain.size()));
    return secret;
}

} // namespace kv
