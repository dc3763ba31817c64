#include "programicon.h"

#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace {

// Watches the window it belongs to until that is first shown.
class IconOnFirstShow : public QObject
{
public:
    IconOnFirstShow(QWidget *window, const QWidget *from)
        : QObject(window)
        , m_window(window)
        , m_from(from)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            m_window->removeEventFilter(this);
            // The icon already decoded for the other window, where it has
            // one: the PNGs are decoded once.
            const QIcon icon = m_from ? m_from->windowIcon() : QIcon();
            m_window->setWindowIcon(icon.isNull() ? ProgramIcon() : icon);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_window;
    QPointer<const QWidget> m_from;
};

} // namespace

QIcon ProgramIcon()
{
    QIcon icon = QIcon::fromTheme(QStringLiteral("trimbola"));
    if (!icon.isNull())
        return icon;
    // Each PNG's pixels kept as they are, not premultiplied: X11 takes the
    // icon unpremultiplied, and a round trip would change a few of them.
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addPixmap(QPixmap::fromImage(QImage(QStringLiteral(":/icons/trimbola-%1.png").arg(size)),
                                          Qt::NoFormatConversion));
    }
    return icon;
}

void UseProgramIconWhenShown(QWidget *window, const QWidget *from)
{
    window->installEventFilter(new IconOnFirstShow(window, from));
}
