// Controls the game's windows are built from: a picture control with the
// mouse handlers the game attaches, a clickable label, a status bar with
// panels, and a memo whose font colour can be set.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace platform {

// The mouse buttons held during a mouse event.
struct TShiftState
{
    Qt::MouseButtons buttons;
};

} // namespace platform

// A picture control. Like every non-windowed control it stays beneath the
// windowed controls of its parent (status bar, panels, memos).
//
// Each operation has one name: Left/Top/Width/Height, BoundsRect and
// SetPosition are the control's geometry and SetParent its parent, and Qt's
// twins of them are not offered. The owner, which frees the control, is not
// a parent: a control is shown only once a parent is set. Visibility keeps
// Qt's name, setVisible, which applies that rule however it is called.
class TImage : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
    Q_PROPERTY(bool proportional READ proportional WRITE setProportional)
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)

public:
    using TMouseEvent = std::function<void(TImage *Sender, Qt::MouseButton Button,
                                           platform::TShiftState Shift, int X, int Y)>;
    using TMouseMoveEvent = std::function<void(TImage *Sender, platform::TShiftState Shift,
                                               int X, int Y)>;

    // A control of a window design, with its parent.
    explicit TImage(QWidget *parent = nullptr);
    // A control made at run time: the owner frees it, and it has no parent
    // until SetParent gives it one.
    static TImage *Create(QWidget *owner);

    // Decodes a PNG file at once; raises EInvalidGraphic when it cannot.
    // On a screen with more than one device pixel to the logical pixel, the
    // copy at twice the size beside it (<name>@2x.png) is shown instead,
    // at the same logical size, where it can be read.
    void LoadFromFile(const QString &path);
    // A picture kept with a window design: its size is read when first asked
    // for, and it is decoded when first painted, from its copy at twice the
    // size where the screen is that fine.
    QString picture() const { return m_picturePath; }
    void setPicture(const QString &resourcePath);
    bool HasPicture() const;
    int PictureWidth() const;
    int PictureHeight() const;

    int Left() const { return QWidget::x(); }
    int Top() const { return QWidget::y(); }
    int Width() const { return QWidget::width(); }
    int Height() const { return QWidget::height(); }
    // Left, top, width and height as one rectangle.
    QRect BoundsRect() const { return QWidget::geometry(); }
    void SetLeft(int left) { QWidget::move(left, Top()); }
    void SetTop(int top) { QWidget::move(Left(), top); }
    void SetWidth(int w) { resize(w, Height()); }
    void SetHeight(int h) { resize(Width(), h); }
    // Left and top at once: only the old and the new place are repainted.
    void SetPosition(int left, int top) { QWidget::move(left, top); }

    bool stretch() const { return m_stretch; }
    void setStretch(bool on);
    bool proportional() const { return m_proportional; }
    void setProportional(bool on);
    // Where proportional display draws the picture: from the top-left corner.
    QRect DisplayRect() const;

    int Tag = 0;

    QWidget *Parent() const { return parentWidget(); }
    void SetParent(QWidget *parent);
    void setVisible(bool visible) override;
    void BringToFront();

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

    // Frees the control at once; never from inside its own mouse handlers.
    void Free();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Qt's twins of the control's own operations.
    using QWidget::setParent;
    using QWidget::x;
    using QWidget::y;
    using QWidget::pos;
    using QWidget::move;
    using QWidget::geometry;
    using QWidget::width;
    using QWidget::height;

    QSize pictureSize() const;
    void ensureDecoded(bool finer) const;
    bool wantsFinerPicture() const;
    void pickFinestPicture(bool finer);
    void keepBelowWindowedSiblings();

    QString m_picturePath;
    QString m_filePath; // the file LoadFromFile decoded
    mutable QPixmap m_pixmap;
    mutable QSize m_pictureSize;
    mutable bool m_sizePending = false; // a design picture's header is still to be read
    mutable bool m_noFinerCopy = false; // its copy at twice the size cannot be read
    bool m_stretch = false;
    bool m_proportional = false;
};

// A label that reports clicks and keeps its size to its text.
//
// Its text is the Caption: setting it keeps the label's size and fitting,
// so Qt's text and setText, which would not, are not offered.
class TLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int fontHeight READ fontHeight WRITE setFontHeight)

public:
    explicit TLabel(QWidget *parent = nullptr);
    QString Caption() const { return QLabel::text(); }
    void SetCaption(const QString &caption);
    int fontHeight() const;
    void setFontHeight(int pixels);
    // Keeps every caption on one line ending `gap` pixels left of
    // `neighbour`: where the design's font is too wide for a caption, it is
    // shown in another sans-serif face of the same height, or else smaller.
    void KeepLeftOf(const QWidget *neighbour, int gap);
    // For a label that reaches above its parent's top edge: its caption is
    // drawn just far enough down in it for the glyphs' ink to begin at or
    // below that edge, in whatever face it is shown. The label keeps its
    // place and grows downwards.
    void KeepInkBelowParentTop();

signals:
    void clicked();

protected:
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Qt's twins of Caption and SetCaption.
    using QLabel::text;
    using QLabel::setText;

    void fitCaption();
    void fitInk();

    bool m_pressed = false;
    bool m_inkBelowTop = false;
    int m_designHeight = 0;
    const QWidget *m_neighbour = nullptr;
    int m_gap = 0;
    bool m_refitted = false;
};

// A status bar with fixed-width text panels.
class TStatusBar : public QStatusBar
{
    Q_OBJECT
    Q_PROPERTY(int panelWidth READ panelWidth WRITE setPanelWidth)

public:
    explicit TStatusBar(QWidget *parent = nullptr);
    // The design's status bar has one panel of this width.
    int panelWidth() const;
    void setPanelWidth(int width);
    int PanelCount() const { return static_cast<int>(m_panels.size()); }
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString &text);

private:
    std::vector<QLabel *> m_panels;
};

// A read-only memo whose font colour and character height can be set.
//
// Its text is Text and SetText; Qt's twins are not offered.
class TMemo : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QString text READ Text WRITE SetText)
    // The design's font; it is looked up when the memo is first shown, so a
    // memo that stays hidden costs no font search at start-up.
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily)
    Q_PROPERTY(bool fontBold READ fontBold WRITE setFontBold)
    Q_PROPERTY(int fontHeight READ fontHeight WRITE setFontHeight)

public:
    explicit TMemo(QWidget *parent = nullptr);
    QString Text() const { return QPlainTextEdit::toPlainText(); }
    void SetText(const QString &text);
    void Clear() { SetText(QString()); }
    // For a memo that shows one phrase: screen readers name it by its text.
    void SetNameFollowsText(bool on) { m_nameFollowsText = on; }
    QColor FontColor() const;
    void SetFontColor(const QColor &color);
    QString fontFamily() const { return m_designFont.family(); }
    void setFontFamily(const QString &family);
    bool fontBold() const { return m_designFont.bold(); }
    void setFontBold(bool bold);
    int fontHeight() const { return m_designFont.pixelSize(); }
    void setFontHeight(int pixels);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Qt's twins of Text, SetText and Clear.
    using QPlainTextEdit::toPlainText;
    using QPlainTextEdit::setPlainText;
    using QPlainTextEdit::clear;

    bool m_nameFollowsText = false;
    QFont m_designFont;
    bool m_fontPending = false;
};

namespace platform {

// Colours as $00BBGGRR values.
QColor ColorFromBGR(quint32 value);
quint32 ColorToBGR(const QColor &color);

// Gives a widget the character height in pixels (glyph cell without
// internal leading, which is the em size).
void SetFontHeight(QWidget *widget, int pixels);

// The designs name typefaces of another desktop; where one is missing, a
// typeface of the same build and width with Cyrillic glyphs stands in.
void MapDesignTypefaces();

// Sizes every label of a window to its text, as the designs' labels are.
void AutoSizeLabels(QWidget *window);

// Keeps a child at fixed distances to the named edges of its parent when
// the parent is resized, like anchors in the window designs.
void Anchor(QWidget *child, Qt::Edges edges);

} // namespace platform
