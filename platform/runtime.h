// The small runtime the game is written against: errors that end a handler,
// the default error box, the random generator, message pumping and pauses,
// opening documents and a file-existence test.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

class QWidget;

namespace platform {

// An error that ends the handler it is raised in; the default error box
// reports its text.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const QString &message);
    QString Message() const;
};

// A file operation failed; the text names the file and the cause.
class EInOutError : public Exception
{
public:
    using Exception::Exception;
};

// A picture file exists but cannot be decoded.
class EInvalidGraphic : public Exception
{
public:
    using Exception::Exception;
};

// Ends a handler silently, e.g. when the program is closing during a pause.
class EAbort : public Exception
{
public:
    EAbort();
};

// Runs one event handler of ours. An error it raises is caught here, so no
// exception crosses a Qt frame, and reported with the default error box.
void RunHandler(const std::function<void()> &handler) noexcept;

// What the default error box does once the user has chosen.
enum class ErrorChoice { GoOn, EndProgram };

// The default error box: the error's text and the advice, with «Продолжить»
// to go on and «Завершить» to end the program at once (exit code 1). Tests
// replace it to see what was reported.
using ErrorBoxHook = std::function<ErrorChoice(const QString &message)>;
void SetErrorBoxHook(ErrorBoxHook hook);
extern const QString ErrorBoxGoOn;   // button captions
extern const QString ErrorBoxEnd;
extern const QString ErrorBoxAdvice; // follows the error's text
void ShowErrorBox(const QString &message);

// A modal message box with the text and an OK button.
using MessageBoxHook = std::function<void(const QString &text)>;
void SetMessageBoxHook(MessageBoxHook hook);
void ShowMessage(const QString &text);

// Handles every pending event, paints included, and returns.
void ProcessMessages();

// Pauses the handler for the given time. The windows keep painting and
// answering the desktop, but mouse and key input is held back and delivered
// once the handler has returned to the event loop. Raises EAbort when the
// program is told to end during the pause.
void Sleep(int milliseconds);

// Hands a document or web address to the desktop's default handler.
bool OpenDocument(const QString &document);

// True for an existing file; a folder does not count.
bool FileExists(const QString &path);

// The program's one random generator (MT19937).
void Randomize();                 // seeds it from the millisecond tick count
std::uint32_t Random(std::uint32_t n); // uniform in 0 .. n - 1, n >= 1
// Test seam: with a seed set, Randomize uses it instead of the tick count.
void SetRandomizeSeed(std::optional<std::uint32_t> seed);

} // namespace platform
