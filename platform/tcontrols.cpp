#include "tcontrols.h"
#include "runtime.h"
#include "fittext.h"
#include "qttranslation.h"
#include "words.h"

#include <QEvent>
#include <QImageReader>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

bool isGraphicControl(const QObject *object)
{
    return qobject_cast<const TImage *>(object) || qobject_cast<const QLabel *>(object);
}

// The name of a picture's copy at twice the size: "cat.png" -> "cat@2x.png".
QString doubleSizeName(const QString &path)
{
    const QString suffix = QStringLiteral(".png");
    if (!path.endsWith(suffix, Qt::CaseInsensitive))
        return {};
    return path.left(path.size() - suffix.size()) + QStringLiteral("@2x") + path.right(suffix.size());
}

// The copy at twice the size of a picture `logical` pixels large, to be drawn
// at that size; a null image when it is missing, cannot be decoded or is not
// exactly twice as large.
QImage readDoubleSize(const QString &path, QSize logical)
{
    const QString name = doubleSizeName(path);
    if (name.isEmpty() || !logical.isValid())
        return {};
    QImageReader reader(name);
    reader.setDecideFormatFromContent(true);
    if (reader.size() != logical * 2)
        return {};
    QImage image;
    if (!reader.read(&image) || image.size() != logical * 2)
        return {};
    image.setDevicePixelRatio(2.0);
    return image;
}

} // namespace

TImage::TImage(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true); // moves arrive also with no button held
}

TImage *TImage::Create(QWidget *owner)
{
    auto *image = new TImage;
    // The owner frees the picture with itself unless it was freed before;
    // once the picture has the owner for its parent, Qt frees it first.
    if (owner)
        QObject::connect(owner, &QObject::destroyed, image, [image] { delete image; });
    return image;
}

void TImage::LoadFromFile(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage image;
    if (!reader.read(&image)) {
        // The error box follows: read once more with Qt's texts in Russian,
        // so that the cause is told in the box's language where Qt has it.
        platform::UseRussianQtTexts();
        QImageReader again(path);
        again.setDecideFormatFromContent(true);
        const QString cause = again.read(&image) ? reader.errorString() : again.errorString();
        throw platform::EInvalidGraphic(words::CannotLoadPicture.Text().arg(path, cause));
    }
    m_picturePath.clear();
    m_filePath = path;
    m_noFinerCopy = false;
    m_pictureSize = image.size();
    m_sizePending = false;
    if (wantsFinerPicture()) {
        QImage finer = readDoubleSize(path, m_pictureSize);
        if (!finer.isNull())
            image = std::move(finer);
        else
            m_noFinerCopy = true;
    }
    m_pixmap = QPixmap::fromImage(std::move(image));
    update();
}

void TImage::setPicture(const QString &resourcePath)
{
    m_picturePath = resourcePath;
    m_filePath.clear();
    m_noFinerCopy = false;
    m_pixmap = QPixmap();
    // Not even the header is read now: its size is read when first asked
    // for, and the picture is decoded when first painted.
    m_pictureSize = QSize();
    m_sizePending = true;
    update();
}

QSize TImage::pictureSize() const
{
    if (m_sizePending) {
        m_sizePending = false;
        m_pictureSize = QImageReader(m_picturePath).size();
    }
    return m_pictureSize;
}

bool TImage::HasPicture() const
{
    const QSize size = pictureSize();
    return size.isValid() && !size.isEmpty();
}

int TImage::PictureWidth() const
{
    return HasPicture() ? m_pictureSize.width() : 0;
}

int TImage::PictureHeight() const
{
    return HasPicture() ? m_pictureSize.height() : 0;
}

void TImage::setStretch(bool on)
{
    m_stretch = on;
    update();
}

void TImage::setProportional(bool on)
{
    m_proportional = on;
    update();
}

QRect TImage::DisplayRect() const
{
    const int pw = PictureWidth();
    const int ph = PictureHeight();
    if (pw <= 0 || ph <= 0)
        return {};
    if (m_proportional && (pw > width() || ph > height())) {
        // Width first; if the height then overflows, fit the height instead.
        int w = width();
        int h = ph * width() / pw;
        if (h > height()) {
            h = height();
            w = pw * height() / ph;
        }
        return {0, 0, w, h};
    }
    if (m_stretch)
        return rect();
    return {0, 0, pw, ph};
}

void TImage::ensureDecoded(bool finer) const
{
    if (!m_pixmap.isNull() || m_picturePath.isEmpty())
        return;
    if (finer && !m_noFinerCopy) {
        const QImage image = readDoubleSize(m_picturePath, pictureSize());
        if (!image.isNull()) {
            m_pixmap = QPixmap::fromImage(image);
            return;
        }
        m_noFinerCopy = true;
    }
    m_pixmap = QPixmap(m_picturePath);
}

// More than one device pixel to the logical pixel: a copy at twice the size
// is finer. At one, no other file is looked for.
bool TImage::wantsFinerPicture() const
{
    return devicePixelRatioF() > 1.0;
}

// After a move to a screen of another density, or drawn enlarged or at its
// own size again: the picture that suits, if it can be read; otherwise the
// one shown stays. A picture without a copy is not looked for again.
void TImage::pickFinestPicture(bool finer)
{
    if (m_pixmap.isNull())
        return;
    if ((m_pixmap.devicePixelRatio() > 1.0) == finer || (finer && m_noFinerCopy))
        return;
    const QString path = m_picturePath.isEmpty() ? m_filePath : m_picturePath;
    if (path.isEmpty())
        return;
    QImage image;
    if (finer) {
        image = readDoubleSize(path, pictureSize());
        if (image.isNull()) {
            m_noFinerCopy = true;
            return;
        }
    } else {
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        if (!reader.read(&image) || image.size() != pictureSize())
            return;
        image.setDevicePixelRatio(1.0);
    }
    m_pixmap = QPixmap::fromImage(std::move(image));
    update();
}

bool TImage::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
        pickFinestPicture(wantsFinerPicture());
        break;
    default:
        break;
    }
    return handled;
}

void TImage::SetParent(QWidget *parent)
{
    if (parentWidget() != parent)
        setParent(parent); // hides the picture
    if (parent) {
        keepBelowWindowedSiblings();
        pickFinestPicture(wantsFinerPicture()); // the parent may be on a screen of another density
    }
}

void TImage::setVisible(bool visible)
{
    // A picture without a parent would be a window of its own.
    QWidget::setVisible(visible && parentWidget());
}

void TImage::keepBelowWindowedSiblings()
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    // Children are listed from back to front; go just beneath the first
    // windowed control.
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && widget != this && !widget->isWindow() && !isGraphicControl(widget)) {
            stackUnder(widget);
            return;
        }
    }
    raise();
}

void TImage::BringToFront()
{
    raise();
    keepBelowWindowedSiblings();
}

void TImage::Free()
{
    delete this;
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Drawn on a fine screen, or enlarged beyond its own pixels inside a view
    // that scales the window up, the copy at twice the size is the finer
    // picture.
    const qreal enlargement = painter.deviceTransform().m11();
    const bool finer = wantsFinerPicture()
        || (enlargement > 1.0 && DisplayRect().width() * enlargement > PictureWidth());
    ensureDecoded(finer);
    pickFinestPicture(finer);
    if (m_pixmap.isNull())
        return;
    const QRect target = DisplayRect();
    // Smoothing matters only where the picture's pixels do not fall one to
    // one on the device's; drawn as it is, the picture is copied by the
    // painter's plain path, which shares out no work to other threads.
    const bool asItIs = target.size() == m_pixmap.deviceIndependentSize().toSize();
    if (!asItIs || m_pixmap.devicePixelRatio() != 1.0
        || painter.deviceTransform().type() > QTransform::TxTranslate)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (asItIs)
        painter.drawPixmap(target.topLeft(), m_pixmap);
    else
        painter.drawPixmap(target, m_pixmap);
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    if (!OnMouseDown)
        return;
    const QPoint p = event->position().toPoint();
    const platform::TShiftState shift{event->buttons()};
    platform::RunHandler([&] { OnMouseDown(this, event->button(), shift, p.x(), p.y()); });
}

void TImage::mouseMoveEvent(QMouseEvent *event)
{
    if (!OnMouseMove)
        return;
    const QPoint p = event->position().toPoint();
    const platform::TShiftState shift{event->buttons()};
    platform::RunHandler([&] { OnMouseMove(this, shift, p.x(), p.y()); });
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (!OnMouseUp)
        return;
    const QPoint p = event->position().toPoint();
    const platform::TShiftState shift{event->buttons()};
    platform::RunHandler([&] { OnMouseUp(this, event->button(), shift, p.x(), p.y()); });
}

TLabel::TLabel(QWidget *parent)
    : QLabel(parent)
{
}

void TLabel::SetCaption(const QString &caption)
{
    QLabel::setText(caption);
    fitCaption();
    adjustSize();
    fitInk();
}

void TLabel::KeepInkBelowParentTop()
{
    m_inkBelowTop = true;
    fitInk();
}

void TLabel::fitInk()
{
    if (!m_inkBelowTop)
        return;
    // The label is sized to its caption, so the caption's line begins at the
    // top of its contents; the ink begins above the baseline by the glyphs'
    // tight height.
    QMargins margins = contentsMargins();
    const QFontMetrics metrics(font());
    const QRect ink = metrics.tightBoundingRect(text());
    const int lineTop = y() + frameWidth() + margin();
    const int inkTop = lineTop + metrics.ascent() + ink.top();
    const int down = ink.isEmpty() ? 0 : std::max(0, -inkTop);
    if (margins.top() == down)
        return;
    margins.setTop(down);
    setContentsMargins(margins);
    adjustSize();
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitInk();
}

void TLabel::KeepLeftOf(const QWidget *neighbour, int gap)
{
    m_neighbour = neighbour;
    m_gap = gap;
    fitCaption();
    adjustSize();
}

void TLabel::fitCaption()
{
    if (!m_neighbour || !parentWidget())
        return;
    // The design's font: the window's face at the design's height.
    QFont design = parentWidget()->font();
    if (m_designHeight > 0)
        design.setPixelSize(m_designHeight);
    const int room = m_neighbour->x() - m_gap - x() - 2 * margin();
    if (platform::OneLineWidth(text(), design) <= room) {
        if (m_refitted) {
            m_refitted = false;
            setFont(QFont()); // the window's face again, as the design has it
            platform::SetFontHeight(this, design.pixelSize());
        }
        return;
    }
    setFont(platform::FitOneLine(text(), design, room, platform::InstalledSansFaces()));
    m_refitted = true;
}

int TLabel::fontHeight() const
{
    return font().pixelSize();
}

void TLabel::setFontHeight(int pixels)
{
    m_designHeight = pixels;
    platform::SetFontHeight(this, pixels);
    adjustSize();
}

void TLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
    // A label that is clicked takes the press, so that its release comes
    // back to it also where the window is shown inside a view, which hands
    // the release to whoever took the press.
    if (m_pressed && isSignalConnected(QMetaMethod::fromSignal(&TLabel::clicked)))
        event->accept();
}

void TLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

TStatusBar::TStatusBar(QWidget *parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

int TStatusBar::panelWidth() const
{
    return m_panels.empty() ? 0 : m_panels.front()->width();
}

void TStatusBar::setPanelWidth(int width)
{
    if (m_panels.empty()) {
        auto *panel = new QLabel(this);
        panel->setFrameShape(QFrame::NoFrame);
        addWidget(panel);
        m_panels.push_back(panel);
    }
    m_panels.front()->setFixedWidth(width);
}

QString TStatusBar::PanelText(int index) const
{
    return m_panels.at(static_cast<size_t>(index))->text();
}

void TStatusBar::SetPanelText(int index, const QString &text)
{
    m_panels.at(static_cast<size_t>(index))->setText(text);
}

TMemo::TMemo(QWidget *parent)
    : QPlainTextEdit(parent)
{
}

void TMemo::SetText(const QString &text)
{
    QPlainTextEdit::setPlainText(text);
    if (m_nameFollowsText)
        setAccessibleName(text);
}

QColor TMemo::FontColor() const
{
    return palette().color(QPalette::Text);
}

void TMemo::SetFontColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::Text, color);
    p.setColor(QPalette::Inactive, QPalette::Text, color);
    p.setColor(QPalette::Disabled, QPalette::Text, color);
    setPalette(p);
}

void TMemo::setFontFamily(const QString &family)
{
    m_designFont.setFamily(family);
    m_fontPending = true;
}

void TMemo::setFontBold(bool bold)
{
    m_designFont.setBold(bold);
    m_fontPending = true;
}

void TMemo::setFontHeight(int pixels)
{
    m_designFont.setPixelSize(pixels);
    m_fontPending = true;
}

void TMemo::showEvent(QShowEvent *event)
{
    if (m_fontPending) {
        m_fontPending = false;
        setFont(m_designFont);
    }
    QPlainTextEdit::showEvent(event);
}

namespace platform {

QColor ColorFromBGR(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 ColorToBGR(const QColor &color)
{
    return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
}

void SetFontHeight(QWidget *widget, int pixels)
{
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
}

void MapDesignTypefaces()
{
    static const bool mapped = [] {
        QFont::insertSubstitutions(QStringLiteral("Segoe UI"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("DejaVu Sans Condensed"),
                                    QStringLiteral("Noto Sans")});
        return true;
    }();
    Q_UNUSED(mapped);
}

void AutoSizeLabels(QWidget *window)
{
    for (TLabel *label : window->findChildren<TLabel *>())
        label->adjustSize();
}

namespace {

class AnchorFilter : public QObject
{
public:
    AnchorFilter(QWidget *child, Qt::Edges edges)
        : QObject(child)
        , m_child(child)
        , m_edges(edges)
    {
        QWidget *parent = child->parentWidget();
        const QRect g = child->geometry();
        m_right = parent->width() - g.right();
        m_bottom = parent->height() - g.bottom();
        parent->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched == m_child->parentWidget())
            apply();
        return false;
    }

private:
    void apply()
    {
        const QWidget *parent = m_child->parentWidget();
        QRect g = m_child->geometry();
        const int right = parent->width() - m_right;
        const int bottom = parent->height() - m_bottom;
        if (m_edges & Qt::RightEdge) {
            if (m_edges & Qt::LeftEdge)
                g.setRight(right);
            else
                g.moveRight(right);
        }
        if (m_edges & Qt::BottomEdge) {
            if (m_edges & Qt::TopEdge)
                g.setBottom(bottom);
            else
                g.moveBottom(bottom);
        }
        m_child->setGeometry(g);
    }

    QWidget *m_child;
    Qt::Edges m_edges;
    int m_right = 0;
    int m_bottom = 0;
};

} // namespace

void Anchor(QWidget *child, Qt::Edges edges)
{
    new AnchorFilter(child, edges);
}

} // namespace platform
