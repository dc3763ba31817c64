#include "programicon.h"

#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace {

// Watches the window it belongs to until that is first shown.
class IconOnFirstShow : public QObject
{
public:
    explicit IconOnFirstShow(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            m_window->removeEventFilter(this);
            m_window->setWindowIcon(ProgramIcon());
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_window;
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

void UseProgramIconWhenShown(QWidget *window)
{
    window->installEventFilter(new IconOnFirstShow(window));
}
