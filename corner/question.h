// The question before the grown-ups' corner, which a reader answers at once
// and a child who cannot read rarely does: "Нажмите цифру: семь" above the
// nine digits in a new order each time. The right digit lets the adult in;
// any other closes the question.
#pragma once

#include <QDialog>

#include <array>
#include <memory>

class QLabel;
class QPushButton;

class TAdultQuestion : public QDialog
{
    Q_OBJECT

public:
    // The digit asked for (1 to 9) and the order of the buttons, row by row.
    TAdultQuestion(int digit, const std::array<int, 9> &order, QWidget *parent = nullptr);

    // A question with a digit and an order of their own, drawn anew (not
    // by the game's generator, whose draws the deals use).
    static std::unique_ptr<TAdultQuestion> Drawn(QWidget *parent);

    int Digit() const { return m_digit; }
    // The button of a digit.
    QPushButton *Button(int digit) const;

private:
    int m_digit;
    QLabel *m_text = nullptr;
    std::array<QPushButton *, 9> m_buttons{};
};
