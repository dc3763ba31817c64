/*
 * Pulls a framed window back onto the usable screen area and works out how far a client area must
 * shrink to fit there. KeepOnScreen moves the window with a guessed frame, then leaves a
 * FrameWatch on it. The watch repeats the placement from the same designed corner on the first
 * move event that finds a non-null frame, then deletes itself.
 */
#include "placement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {

QPoint PlaceOnScreen(const QRect &window, const QRect &available, const QMargins &frame)
{
    const QRect outer(window.topLeft(), window.size().grownBy(frame));
    if (available.isEmpty() || available.contains(outer))
        return outer.topLeft();
    // With 0 to 1920 available, a width of 800 at 1300 goes to 1120; a width of 2000 at 100 gives
    // -80, then 0.
    const auto place = [](int pos, int size, int start, int length) {
        pos = std::min(pos, start + length - size); // pull back from the far edge
        return std::max(pos, start);                // the near edge wins
    };
    return {place(outer.x(), outer.width(), available.x(), available.width()),
            place(outer.y(), outer.height(), available.y(), available.height())};
}

double FitScale(QSize client, const QRect &available, const QMargins &frame)
{
    if (available.isEmpty() || client.isEmpty())
        return 1.0;
    const double across = double(available.width() - frame.left() - frame.right()) / client.width();
    const double down = double(available.height() - frame.top() - frame.bottom()) / client.height();
    // A frame larger than the area makes a ratio negative; the floor turns that into 0.25, at
    // which the window may still not fit.
    return std::clamp(std::min({across, down, 1.0}), 0.25, 1.0);
}

namespace {

QRect availableArea(const QWidget *window)
{
    const QScreen *screen = window->screen();
    return screen ? screen->availableGeometry() : QRect();
}

// Waits for the window manager's frame (it is known once the framed window
// has been moved into place) and places the window once more with it.
class FrameWatch : public QObject
{
public:
    FrameWatch(QWidget *window, QPoint designed)
        : QObject(window)
        , m_window(window)
        , m_designed(designed)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Move && m_window->windowHandle()) {
            const QMargins frame = m_window->windowHandle()->frameMargins();
            if (!frame.isNull()) {
                // Removed before the move below, whose own Move event would otherwise enter this
                // filter again.
                m_window->removeEventFilter(this);
                const QPoint place = PlaceOnScreen(QRect(m_designed, m_window->size()),
                                                   availableArea(m_window), frame);
                if (place != m_window->pos())
                    m_window->move(place);
                // Deferred, as this object's own method is still running.
                deleteLater();
            }
        }
        return false;
    }

private:
    QWidget *m_window;
    QPoint m_designed;
};

} // namespace

void KeepOnScreen(QWidget *window, QPoint designed)
{
    window->move(PlaceOnScreen(QRect(designed, window->size()), availableArea(window),
                               EstimatedFrame));
    window->installEventFilter(new FrameWatch(window, designed));
}

} // namespace platform
