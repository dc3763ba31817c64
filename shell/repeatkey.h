// The button that says the level's task again, for a child who has missed
// it: a speaking head under the speaker button.
#pragma once

#include <QAbstractButton>

#include <functional>

class QWidget;

// A head in profile speaking, with sound waves from its mouth; larger than
// the speaker above it, and clear of the level's title beside them.
class TRepeatTaskButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit TRepeatTaskButton(QWidget *parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // A new language: the tip and the name in it.
    void changeEvent(QEvent *event) override;

private:
    void showNames();
};

// Puts the button under the speaker in the window's top-left corner, where
// no title, grid, picture or feedback of any level comes; a click runs
// sayTask. It takes no focus: the keys belong to the game.
TRepeatTaskButton *AddRepeatTaskButton(QWidget *window, std::function<void()> sayTask);
