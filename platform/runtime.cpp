#include "runtime.h"
#include "qttranslation.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QPointer>
#include <QUrl>
#include <QWindow>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace platform {

Exception::Exception(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

QString Exception::Message() const
{
    return QString::fromUtf8(what());
}

EAbort::EAbort()
    : Exception(QStringLiteral("Operation aborted"))
{
}

namespace {

ErrorBoxHook errorBoxHook;
MessageBoxHook messageBoxHook;

std::mt19937 &generator()
{
    static std::mt19937 g; // default seed until Randomize runs
    return g;
}

std::optional<std::uint32_t> fixedSeed;

int handlerDepth = 0;

// Holds mouse, wheel and key input on its way to a window while the game
// pauses, and hands it on, in order, once the handler that paused is over.
// Paints, timers and close requests go on meanwhile.
class InputHold : public QObject
{
public:
    static InputHold &instance()
    {
        static InputHold *hold = [] {
            auto *h = new InputHold(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(h);
            return h;
        }();
        return *hold;
    }

    void begin() { m_holding = true; }

    void release()
    {
        m_holding = false;
        for (Held &held : std::exchange(m_held, {})) {
            if (held.window)
                QCoreApplication::postEvent(held.window, held.event.release());
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_holding || !isHeldInput(event->type()))
            return false;
        auto *window = qobject_cast<QWindow *>(watched);
        if (!window)
            return false;
        m_held.push_back({window, std::unique_ptr<QEvent>(event->clone())});
        return true;
    }

private:
    using QObject::QObject;

    static bool isHeldInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            // Touches turn into mouse events, which are held.
            return false;
        }
    }

    struct Held
    {
        QPointer<QWindow> window;
        std::unique_ptr<QEvent> event;
    };
    bool m_holding = false;
    std::vector<Held> m_held;
};

QString programTitle()
{
    // Unless a display name of its own is set, Qt gives the program's
    // name ("trimbola"); the boxes carry the game's title.
    const QString display = QApplication::applicationDisplayName();
    return display.isEmpty() || display == QCoreApplication::applicationName()
        ? QStringLiteral("Тримбола")
        : display;
}

} // namespace

const QString ErrorBoxGoOn = QStringLiteral("Продолжить");
const QString ErrorBoxEnd = QStringLiteral("Завершить");
const QString ErrorBoxAdvice = QStringLiteral(
    "\n\nНажмите «Продолжить», чтобы не обращать внимания на ошибку и продолжить работу. "
    "Нажмите «Завершить», чтобы сразу закрыть программу.");

void RunHandler(const std::function<void()> &handler) noexcept
{
    struct Depth
    {
        Depth() { ++handlerDepth; }
        ~Depth()
        {
            if (--handlerDepth == 0)
                InputHold::instance().release();
        }
    } depth;
    try {
        handler();
    } catch (const EAbort &) {
        // Silent by design.
    } catch (const Exception &e) {
        ShowErrorBox(e.Message());
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("Неизвестная ошибка"));
    }
}

void SetErrorBoxHook(ErrorBoxHook hook)
{
    errorBoxHook = std::move(hook);
}

void ShowErrorBox(const QString &message)
{
    ErrorChoice choice = ErrorChoice::GoOn;
    if (errorBoxHook) {
        choice = errorBoxHook(message);
    } else {
        UseRussianQtTexts();
        QMessageBox box(QMessageBox::Critical, programTitle(), message + ErrorBoxAdvice);
        QPushButton *goOn = box.addButton(ErrorBoxGoOn, QMessageBox::AcceptRole);
        // The reject role makes Escape and the close box end the program too.
        QPushButton *end = box.addButton(ErrorBoxEnd, QMessageBox::RejectRole);
        box.setDefaultButton(goOn);
        box.exec();
        if (box.clickedButton() == end)
            choice = ErrorChoice::EndProgram;
    }
    if (choice == ErrorChoice::EndProgram)
        std::_Exit(1); // "at once": no further handler runs
}

void SetMessageBoxHook(MessageBoxHook hook)
{
    messageBoxHook = std::move(hook);
}

void ShowMessage(const QString &text)
{
    if (messageBoxHook) {
        messageBoxHook(text);
        return;
    }
    UseRussianQtTexts();
    QMessageBox box(QMessageBox::NoIcon, programTitle(), text, QMessageBox::Ok);
    box.exec();
}

void ProcessMessages()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Sleep(int milliseconds)
{
    // Input that arrives from now on waits until the handler has returned;
    // a request to close a window is not input and ends the program.
    InputHold::instance().begin();
    QEventLoop loop;
    bool elapsed = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        elapsed = true;
        loop.quit();
    });
    // QCoreApplication::exit() ends every running loop, this one included.
    timer.start(milliseconds);
    loop.exec();
    if (handlerDepth == 0)
        InputHold::instance().release();
    if (!elapsed)
        throw EAbort();
}

bool OpenDocument(const QString &document)
{
    return QDesktopServices::openUrl(QUrl(document, QUrl::StrictMode));
}

bool FileExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

void Randomize()
{
    if (fixedSeed) {
        generator().seed(*fixedSeed);
        return;
    }
    using namespace std::chrono;
    const auto ticks = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    generator().seed(static_cast<std::uint32_t>(ticks));
}

std::uint32_t Random(std::uint32_t n)
{
    const std::uint64_t r = generator()();
    return static_cast<std::uint32_t>((r * n) >> 32);
}

void SetRandomizeSeed(std::optional<std::uint32_t> seed)
{
    fixedSeed = seed;
}

} // namespace platform
