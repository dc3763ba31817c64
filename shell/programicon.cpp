#include "programicon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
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

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return ProgramIconSizes(); }
    QIconEngine *clone() const override { return new ProgramIconEngine; }
    QString key() const override { return QStringLiteral("trimbola"); }
    bool isNull() override { return false; }
};

// Waits for the first paint of a window, then lets the event loop finish
// that frame before the icon is handed out.
class FirstPaintWatch : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QApplication::setWindowIcon(ProgramIcon());
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

QList<QSize> ProgramIconSizes()
{
    QList<QSize> sizes;
    for (int s : IconSizes)
        sizes.append(QSize(s, s));
    return sizes;
}

QIcon ProgramIcon()
{
    return QIcon(new ProgramIconEngine);
}

void UseProgramIconAfterFirstPaint(QWidget *window)
{
    window->installEventFilter(new FirstPaintWatch(window));
}
