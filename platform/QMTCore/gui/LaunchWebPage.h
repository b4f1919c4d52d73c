#pragma once
// Opens a web page, a local file or a new mail message with the desktop's program for it. Only
// http, https, file and mailto addresses are handed on; anything else (other schemes, relative or
// malformed addresses) is refused, so an address from a setting or a file can never start an
// arbitrary program.
//
// lastError follows the convention the callers test: above 32 when the page was handed to the
// desktop, 32 or below when not (LAUNCH_* codes; lastErrorText says why in words).
#include <QString>

inline constexpr int LAUNCH_OK = 42;
inline constexpr int LAUNCH_FILE_NOT_FOUND = 2; // a file address whose file does not exist
inline constexpr int LAUNCH_BAD_ADDRESS = 3;    // empty or malformed address
inline constexpr int LAUNCH_REFUSED = 5;        // a kind of address that is not opened
inline constexpr int LAUNCH_NO_PROGRAM = 31;    // the desktop has no program for it, or failed

class CLaunchWebPage
{
public:
    // Opens the address at once. With reportError set a failure is also shown to the user.
    explicit CLaunchWebPage(const QString& address, bool reportError = false);

    int lastError() const { return m_error; }
    QString lastErrorText() const { return m_text; }
    bool succeeded() const { return m_error > 32; }

private:
    int m_error = LAUNCH_BAD_ADDRESS;
    QString m_text;
};
