#include "programicon.h"

#include "wmhints.h"

#include <QEvent>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QResource>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int IconSizes[] = {16, 32, 48, 64, 128, 256};

QString iconFile(int size)
{
    return QStringLiteral(":/icons/trimbola-%1.png").arg(size);
}

// Reads the PNG of the size asked for (or the nearest larger one) each time;
// a window system asks once per size when a window gets the icon.
class ProgramIconEngine : public QIconEngine
{
public:
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        int chosen = IconSizes[std::size(IconSizes) - 1];
        for (int s : IconSizes) {
            if (s >= size.width() && s >= size.height()) {
                chosen = s;
                break;
            }
        }
        QPixmap pixmap(iconFile(chosen));
        if (pixmap.size() != size && !pixmap.isNull())
            pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return pixmap;
    }

    // On a device with more than one pixel to the logical pixel, from the
    // PNG for its device pixels.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        if (ratio <= 1.0) {
            painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
            return;
        }
        QPixmap fine = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        fine.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, fine);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return ProgramIconSizes(); }
    QIconEngine *clone() const override { return new ProgramIconEngine; }
    QString key() const override { return QStringLiteral("trimbola"); }
    bool isNull() override { return false; }
};

// Each size as the X11 property holds it, made from its PNG and packed when
// the program was built (stored as it is: the views point into the
// program's own data).
QList<QByteArrayView> iconBlocks()
{
    QList<QByteArrayView> blocks;
    for (int s : IconSizes) {
        const QResource resource(QStringLiteral(":/icons/trimbola-%1.argb.z").arg(s));
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
            blocks.append(QByteArrayView(resource.data(), resource.size()));
    }
    return blocks;
}

// On X11 the blocks go straight into the window's _NET_WM_ICON; a QIcon
// handed to Qt would be converted there through several copies of every
// size. Elsewhere the window gets the QIcon.
void giveIcon(QWidget *window)
{
    if (!platform::WriteNetWmIcon(window, iconBlocks()))
        window->setWindowIcon(ProgramIcon());
}

class IconWatch : public QObject
{
public:
    IconWatch(QWidget *window, bool afterFirstPaint)
        : QObject(window)
        , m_window(window)
        , m_afterFirstPaint(afterFirstPaint)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        if (m_afterFirstPaint && event->type() == QEvent::Paint) {
            // Let the event loop finish the frame first.
            m_window->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                giveIcon(m_window);
                deleteLater();
            });
        } else if (!m_afterFirstPaint && event->type() == QEvent::Show
                   && m_window->internalWinId() != m_given) {
            // Shown before it is mapped: the window manager sees the icon at once.
            m_given = m_window->internalWinId();
            giveIcon(m_window);
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_afterFirstPaint;
    WId m_given = 0;
};

} // namespace

QList<QSize> ProgramIconSizes()
{
    QList<QSize> sizes;
    for (int s : IconSizes)
        sizes.append(QSize(s, s));
    return sizes;
}

QStringList ProgramIconFiles()
{
    QStringList files;
    for (int s : IconSizes)
        files << iconFile(s);
    return files;
}

QIcon ProgramIcon()
{
    return QIcon(new ProgramIconEngine);
}

void UseProgramIconAfterFirstPaint(QWidget *window)
{
    window->installEventFilter(new IconWatch(window, true));
}

void UseProgramIconWhenShown(QWidget *window)
{
    window->installEventFilter(new IconWatch(window, false));
}
