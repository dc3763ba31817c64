// The small runtime the game is written against: errors that end a handler,
// the default error box, the random generator, holding input while the game
// pauses, opening documents and a file-existence test.
#pragma once

#include "random.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

class QWidget;
class QWindow;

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

// Ends a handler silently.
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
// to go on and «Завершить» to end the program at once (exit code 1); its
// words are words::ErrorBoxAdvice, words::ErrorBoxGoOn and words::ErrorBoxEnd.
// Tests replace it to see what was reported.
using ErrorBoxHook = std::function<ErrorChoice(const QString &message)>;
void SetErrorBoxHook(ErrorBoxHook hook);
void ShowErrorBox(const QString &message);

// A modal message box with the text and an OK button.
using MessageBoxHook = std::function<void(const QString &text)>;
void SetMessageBoxHook(MessageBoxHook hook);
void ShowMessage(const QString &text);

// Holds mouse and key input to the window from now on, until ReleaseInput
// hands it on in the order it came. The window keeps painting and answering
// the desktop meanwhile, and other windows get their input.
void HoldInput(QWidget *window);
void ReleaseInput();

// The window system's window that carries a window's input and stands for
// it on the screen: its own, or, while it is shown scaled inside a view, the
// view's.
QWindow *InputWindow(QWidget *window);

// Hands a document or web address to the desktop's default handler.
bool OpenDocument(const QString &document);

// True for an existing file; a folder does not count.
bool FileExists(const QString &path);

// Has every large memory block (128 KB and more: the pictures decoded at
// each deal, the sounds' buffers) taken from the system on its own and
// given back when freed. Called once at start, before anything is
// allocated. Left alone, the C library raises that threshold after the first
// such block is freed and serves the next ones from the heap, which spreads
// over a long play: its freed pages stay resident.
void KeepLargeBlocksOffTheHeap();

} // namespace platform
