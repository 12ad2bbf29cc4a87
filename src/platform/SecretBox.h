#pragma once

#include <QString>

#include <array>
#include <optional>

namespace kv {

// Protects a stored secret (the server password) for the current user: sealed with
// crypto_secretbox under a random key kept in a file only the user can read (mode 0600).
// A protected value carries a prefix, so a plain value stored by an earlier version is told
// apart and read unchanged.
class SecretBox {
public:
    static constexpr auto kPrefix = "sbx1:";

    // `keyPath`: the key file, created with a fresh random key on first use.
    explicit SecretBox(QString keyPath);
    ~SecretBox();
    SecretBox(const SecretBox&) = delete;
    SecretBox& operator=(const SecretBox&) = delete;

    // The protected form of a secret; empty when no key can be had (the secret is then not
    // stored at all rather than stored in clear).
    QString protect(const QString& secret);
    // The secret back from its stored form: a protected value is opened; a value without the
    // prefix is a plain legacy value and comes back unchanged; a protected value that does not
    // open (another key, damage) gives empty text.
    QString reveal(const QString& stored);
    static bool isProtected(const QString& stored);

    // The key file beside a settings file.
    static QString keyPathBeside(const QString& settingsPath);
    const QString& keyPath() const { return keyPath_; }

private:
    using Key = std::array<unsigned char, 32>;
    bool loadKey(bool create);

    QString keyPath_;
    std::optional<Key> key_;
};

} // namespace kv
