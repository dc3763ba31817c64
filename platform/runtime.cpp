#include "runtime.h"
#include "qttranslation.h"
#include "words.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// The text is stored as UTF-8, which Message() decodes again, so Cyrillic survives the trip
// through what().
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

// Holds mouse, wheel and key input on its way to one window while the game
// pauses, and hands it on, in order, when the pause is over. Paints,
// timers, close requests and other windows (a message box, say) go on
// meanwhile.
class InputHold : public QObject
{
public:
    static InputHold &instance()
    {
        // Created on the first hold or release, so the application object must exist by then; it
        // owns the filter.
        static InputHold *hold = [] {
            auto *h = new InputHold(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(h);
            return h;
        }();
        return *hold;
    }

    void begin(QWidget *window) { m_window = window; }

    void release()
    {
        m_window = nullptr;
        for (Held &held : std::exchange(m_held, {})) {
            if (!held.window)
                continue;
            // A held press or release comes back through the hold itself
            // (see event()).
            QObject *to = held.event->type() == HeldMouse::Type ? static_cast<QObject *>(this)
                                                                : held.window.data();
            QCoreApplication::postEvent(to, held.event.release());
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_window || !isHeldInput(event->type()))
            return false;
        QWindow *window = InputWindow(m_window);
        if (!window || watched != window)
            return false;
        if (const auto *mouse = dynamic_cast<const QMouseEvent *>(event))
            m_held.push_back({window, std::make_unique<HeldMouse>(window, *mouse)});
        else
            m_held.push_back({window, std::unique_ptr<QEvent>(event->clone())});
        return true;
    }

protected:
    // A held mouse event is made anew when it is handed on, and sent at
    // once: a mouse event shares its point with the pointer, whose later
    // events would carry a held click away from where it was made, and a
    // button would take it as slipping off.
    bool event(QEvent *event) override
    {
        if (event->type() != HeldMouse::Type)
            return QObject::event(event);
        const auto *held = static_cast<const HeldMouse *>(event);
        if (held->window) {
            QMouseEvent mouse(held->type, held->position, held->scenePosition, held->globalPosition,
                              held->button, held->buttons, held->modifiers, held->device);
            mouse.setTimestamp(held->timestamp);
            QCoreApplication::sendEvent(held->window, &mouse);
        }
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

    // What a held mouse event was, kept apart from the pointer.
    struct HeldMouse : QEvent
    {
        static inline const QEvent::Type Type = QEvent::Type(QEvent::registerEventType());
        HeldMouse(QWindow *to, const QMouseEvent &m)
            : QEvent(Type), window(to), type(m.type()), position(m.position()),
              scenePosition(m.scenePosition()), globalPosition(m.globalPosition()),
              button(m.button()), buttons(m.buttons()), modifiers(m.modifiers()),
              device(m.pointingDevice()), timestamp(m.timestamp())
        {
        }
        QPointer<QWindow> window;
        QEvent::Type type;
        QPointF position, scenePosition, globalPosition;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        const QPointingDevice *device;
        quint64 timestamp;
    };

    struct Held
    {
        QPointer<QWindow> window;
        std::unique_ptr<QEvent> event;
    };
    QPointer<QWidget> m_window;
    std::vector<Held> m_held;
};

QString programTitle()
{
    // Unless a display name of its own is set, Qt gives the program's
    // name ("trimbola"); the boxes carry the game's title.
    const QString display = QApplication::applicationDisplayName();
    return display.isEmpty() || display == QCoreApplication::applicationName()
        ? words::ProgramTitle.Text()
        : display;
}

} // namespace

void RunHandler(const std::function<void()> &handler) noexcept
{
    try {
        handler();
    } catch (const EAbort &) {
        // Silent by design.
    } catch (const Exception &e) {
        ShowErrorBox(e.Message());
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowErrorBox(words::UnknownError.Text());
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
        QMessageBox box(QMessageBox::Critical, programTitle(), message + words::ErrorBoxAdvice.Text());
        QPushButton *goOn = box.addButton(words::ErrorBoxGoOn.Text(), QMessageBox::AcceptRole);
        // The reject role makes Escape and the close box end the program too.
        QPushButton *end = box.addButton(words::ErrorBoxEnd.Text(), QMessageBox::RejectRole);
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

void HoldInput(QWidget *window)
{
    // A child widget will do, but not null; its top-level window is the one held.
    InputHold::instance().begin(window->window());
}

void ReleaseInput()
{
    InputHold::instance().release();
}

QWindow *InputWindow(QWidget *window)
{
    if (!window)
        return nullptr;
    if (const QGraphicsProxyWidget *proxy = window->graphicsProxyWidget()) {
        const QGraphicsScene *scene = proxy->scene();
        // Only the scene's first view counts; without a view the result is null and the filter
        // lets the input through.
        if (scene && !scene->views().isEmpty())
            return scene->views().first()->window()->windowHandle();
        return nullptr;
    }
    return window->windowHandle();
}

bool OpenDocument(const QString &document)
{
    return QDesktopServices::openUrl(QUrl(document, QUrl::StrictMode));
}

bool FileExists(const QString &path)
{
    // Symbolic links are followed: one to a folder does not count, and one whose target is gone
    // does not exist.
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

void KeepLargeBlocksOffTheHeap()
{
#if defined(__GLIBC__)
    // The library's own starting value, kept fixed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace platform
