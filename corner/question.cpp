/*
 * Asks for one digit, written as a word, above nine buttons, and the first button pressed ends the
 * dialog as accepted or rejected. Drawn picks the digit and shuffles the order, then hands both to
 * the constructor, which builds the widgets. Each button is kept under its digit and not under its
 * place in the grid, so Button finds it in any order.
 */
#include "question.h"

#include "words.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <numeric>

namespace {
constexpr int ButtonSide = 56;
constexpr int QuestionPointSize = 16;
} // namespace

TAdultQuestion::TAdultQuestion(int digit, const std::array<int, 9> &order, QWidget *parent)
    : QDialog(parent)
    , m_digit(digit)
{
    setObjectName(QStringLiteral("AdultQuestion"));
    setWindowTitle(words::AdultQuestionTitle.Text());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    // The words start at digit 1, so 7 takes entry 6; a digit of 0 would become a huge index, on
    // which at() throws.
    m_text = new QLabel(words::AdultQuestion.Text().arg(
                            words::DigitWords.at(static_cast<size_t>(digit - 1)).Text()),
                        this);
    m_text->setObjectName(QStringLiteral("QuestionText"));
    QFont big = m_text->font();
    big.setPointSize(QuestionPointSize);
    m_text->setFont(big);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setAccessibleName(m_text->text());
    layout->addWidget(m_text);

    auto *digits = new QGridLayout;
    for (size_t i = 0; i < order.size(); ++i) {
        const int shown = order[i];
        auto *button = new QPushButton(QString::number(shown), this);
        button->setObjectName(QStringLiteral("Digit%1").arg(shown));
        button->setAccessibleName(QString::number(shown));
        button->setFont(big);
        button->setFixedSize(ButtonSide, ButtonSide);
        // A push button in a dialog is an automatic default otherwise, and Enter could then press
        // a digit nobody chose.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, shown] {
            if (shown == m_digit)
                accept();
            else
                reject();
        });
        // Three to a row: place 5 goes to row 1, column 2.
        digits->addWidget(button, int(i) / 3, int(i) % 3);
        m_buttons.at(static_cast<size_t>(shown - 1)) = button;
    }
    layout->addLayout(digits);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::unique_ptr<TAdultQuestion> TAdultQuestion::Drawn(QWidget *parent)
{
    QRandomGenerator *random = QRandomGenerator::system();
    std::array<int, 9> order{};
    std::iota(order.begin(), order.end(), 1);
    // A Fisher-Yates shuffle: bounded leaves out its upper limit, so the partner is any place from
    // 0 to i, i itself included, which keeps all orders equally likely.
    for (size_t i = order.size() - 1; i > 0; --i)
        std::swap(order[i], order[random->bounded(static_cast<quint32>(i + 1))]);
    // A digit other than the last one asked for.
    static int last = 0;
    int digit = 0;
    // The first call takes whatever it draws, as 0 is never drawn; later calls draw again until
    // the digit differs from the previous one.
    do {
        digit = 1 + static_cast<int>(random->bounded(9u));
    } while (digit == last);
    last = digit;
    return std::make_unique<TAdultQuestion>(digit, order, parent);
}

QPushButton *TAdultQuestion::Button(int digit) const
{
    return digit >= 1 && digit <= 9 ? m_buttons.at(static_cast<size_t>(digit - 1)) : nullptr;
}
