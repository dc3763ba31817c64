// Full screen: the main window's board shown as large as the screen allows.
#pragma once

#include <QColor>
#include <QGraphicsView>
#include <QPointer>

class QGraphicsProxyWidget;

// A view that fills a screen with one window's content, scaled evenly to the
// largest size that fits and centred on the window's own colour. The window
// keeps its size and its coordinates; only the view scales it.
class TBoardView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit TBoardView(const QColor &ground);
    ~TBoardView() override;

    // Shows `board` (a window) inside the view; Release gives it back as a
    // window of its own, hidden.
    void Embed(QWidget *board);
    void Release();
    QWidget *Board() const;
    // The board's scale on the screen.
    qreal Scale() const { return transform().m11(); }

    // The small control in the screen's corner that leaves full screen, as
    // F11 does; made when first shown.
    void ShowLeaveControl(bool shown);
    QWidget *LeaveControl() const { return m_leave; }

signals:
    void LeaveAsked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // A kiosk cannot be closed.
    void closeEvent(QCloseEvent *event) override;

private:
    void fit();

    QGraphicsScene m_scene;
    void placeLeaveControl();

    QPointer<QGraphicsProxyWidget> m_proxy;
    bool m_boardQuitsOnClose = true;
    QWidget *m_leave = nullptr;
};

class TForm1;

// Waits for the window manager's frame round the main window and hands it to
// TForm1::FitFramedWindow.
class FrameFitWatch : public QObject
{
public:
    explicit FrameFitWatch(TForm1 *form);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TForm1 *m_form;
};

// F11 switches between full screen and the window, once however long it is
// held, wherever the keyboard is in the program.
void AddFullScreenKey(TForm1 *form);

// The choice of full screen kept in the player's settings
// (settings::FullScreen); missing or unreadable, a window.
bool FullScreenChosen();
void KeepFullScreenChoice(bool on);
