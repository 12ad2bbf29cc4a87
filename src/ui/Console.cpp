/*
 * Splits a console line into a command word and an optional argument, then dispatches the word to
 * the audio, the message box or the optional shop and quark callbacks held in Services. Numeric
 * arguments are read through leadingNumber and narrowed by toInt16 or toByte; when either gives
 * nothing, the command is skipped.
 */
#include "ui/Console.h"

#include "audio/Audio.h"
#include "core/NumberText.h"
#include "core/Rounding.h"
#include "platform/MessageBox.h"

namespace kv {

namespace {

// Gives nothing when the line had no colon or the number does not fit in 16 bits, so the caller
// skips the command.
std::optional<std::int16_t> int16Argument(const ConsoleCommand& c) {
    if (!c.argument)
        return std::nullopt;
    return toInt16(leadingNumber(*c.argument));
}

std::optional<std::uint8_t> byteArgument(const ConsoleCommand& c) {
    if (!c.argument)
        return std::nullopt;
    return toByte(leadingNumber(*c.argument));
}

} // namespace

ConsoleCommand parseConsoleCommand(const QString& commandLine) {
    // Example: " PlaySound :12:x" gives the word "playsound" and the argument "12"; the argument
    // keeps its own blanks, and anything after a second colon is dropped.
    const qsizetype colon = commandLine.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {trimBlanks(commandLine).toString().toLower(), std::nullopt};
    const qsizetype next = commandLine.indexOf(QLatin1Char(':'), colon + 1);
    const qsizetype argumentEnd = next < 0 ? commandLine.size() : next;
    return {trimBlanks(QStringView(commandLine).left(colon)).toString().toLower(),
            commandLine.mid(colon + 1, argumentEnd - colon - 1)};
}

void Console::runCommand(const QString& commandLine) {
    const ConsoleCommand c = parseConsoleCommand(commandLine);
    Audio& audio = services_.audio;
    // The words are compared exactly after lower-casing, so "PLAYMUSIC:2" and "playmusic:2" run
    // alike.
    if (c.word == QLatin1String("?")) {
        services_.messageBox.show(QString::fromLatin1(kConsoleCommandList));
    } else if (c.word == QLatin1String("playsound")) {
        if (const auto effect = int16Argument(c))
            audio.playSound(*effect);
    } else if (c.word == QLatin1String("reloadsounds")) {
        audio.reloadSounds();
    } else if (c.word == QLatin1String("showmusic")) {
        audio.showMusicWindow();
    } else if (c.word == QLatin1String("hidemusic")) {
        audio.hideMusicWindow();
    } else if (c.word == QLatin1String("unloadmusic")) {
        audio.unloadMusic();
    } else if (c.word == QLatin1String("loadmusic")) {
        audio.loadMusic();
    } else if (c.word == QLatin1String("playmusic")) {
        if (const auto track = int16Argument(c))
            audio.startMusic(*track);
    } else if (c.word == QLatin1String("quarktype")) {
        // Both a byte that fits and a set callback are needed; with either missing the command has
        // no effect.
        if (const auto kind = byteArgument(c); kind && services_.setQuarkKind)
            services_.setQuarkKind(*kind);
    } else if (c.word == QLatin1String("showstore")) {
        // An unset callback turns the command into a no-op.
        if (services_.showStore)
            services_.showStore();
    }
}

} // namespace kv
