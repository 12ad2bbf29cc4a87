#pragma once

#include "net/Chat.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace kv {

class Audio;
class MessageBox;

// The list of commands that "~?" shows.
inline constexpr char kConsoleCommandList[] =
    "?,playsound,reloadsounds,showmusic,hidemusic,unloadmusic,"
    "loadmusic,playmusic,quarktype,showstore";

// One console line cut into its parts. The word is the text before the first ":" without its
// leading and trailing blanks, in lower case; the argument is the text between the first and
// the second ":" (or the end of the line), none when the line has no ":".
struct ConsoleCommand {
    QString word;
    std::optional<QString> argument;
};
ConsoleCommand parseConsoleCommand(const QString& commandLine);

// The console: a chat line that begins with "~" runs the rest of the line here instead of going
// to the server. It plays sounds and music, opens and closes the music window, changes the kind
// of the background quarks and opens the shop. Nothing is echoed, and a word that names no
// command does nothing.
//
// Numbers are read as the leading number of the argument ("&H" for hexadecimal), rounded halves
// to even: a 16-bit integer for "playsound" and "playmusic", a byte for "quarktype". A number
// that does not fit, or a command that needs an argument and was given none (no ":"), is
// ignored; an empty argument reads as 0.
class Console : public ConsoleHook {
public:
    struct Services {
        Audio& audio;
        MessageBox& messageBox;
        // Opens the shop as the Store button does.
        std::function<void()> showStore;
        // Sets every background quark up again with that kind where it stands.
        std::function<void(std::uint8_t kind)> setQuarkKind;
    };

    explicit Console(Services services) : services_(std::move(services)) {}

    // Parses and carries out one line: the chat line without its leading "~".
    void runCommand(const QString& commandLine) override;

private:
    Services services_;
};

} // namespace kv
