/*
 * Shows a modal dialog with random sayings that can be paged back and forth. The controls are
 * built at the first opening, by setVisible or ShowModal, and showEvent then leads through
 * FormShow to ShowNext, which replays the history or draws a new saying. History and
 * HistoryPointer start afresh with each opening, while ShowCounters carries over, so later
 * openings go on with the sayings shown least.
 */
#include "uabout.h"
#include "ui_uabout.h"

#include "accessibility.h"
#include "runtime.h"
#include "settings.h"
#include "words.h"

#include <QWindow>

#include <QEvent>
#include <QShowEvent>
#include <QStyle>

#include <limits>

TAboutForm *AboutForm = nullptr;
std::vector<std::int32_t> ShowCounters;
std::vector<std::int32_t> History;
std::int32_t HistoryPointer = -1;

namespace {
constexpr QPoint DesignedPosition{271, 143};
constexpr int ButtonFontHeight = 25;

void makeLink(TLabel *label)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
    label->setPalette(p);
}
} // namespace

TAboutForm::TAboutForm(QWidget *parent)
    : QDialog(parent)
{
    platform::RunHandler([this] { FormCreate(this); });
}

void TAboutForm::ensureBuilt()
{
    if (built)
        return;
    built = true;
    // The texts that setupUi makes are in this language. changeEvent ignores a switch made before
    // the controls exist, so the value from construction may be out of date here.
    m_language = platform::CurrentLanguage();
    // The design object holds pointers only; the widgets are children of the form and outlive it.
    Ui::TAboutForm design;
    design.setupUi(this);
    Label3 = design.Label3;
    Label6 = design.Label6;
    PrevBtn = design.PrevBtn;
    NextBtn = design.NextBtn;
    BitBtn1 = design.BitBtn1;
    Memo1 = design.Memo1;
    platform::AutoSizeLabels(this);
    move(DesignedPosition);
    makeLink(Label3);
    makeLink(Label6);
    platform::SetFontHeight(PrevBtn, ButtonFontHeight);
    platform::SetFontHeight(NextBtn, ButtonFontHeight);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Base, memoPalette.color(QPalette::Button));
    Memo1->setPalette(memoPalette);

    platform::SetAccessible(Label3, QAccessible::Link);
    platform::SetAccessible(Label6, QAccessible::Link);
    setAccessibleNames();

    platform::Anchor(PrevBtn, Qt::TopEdge | Qt::LeftEdge | Qt::BottomEdge);
    platform::Anchor(Memo1, Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    platform::Anchor(NextBtn, Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    platform::Anchor(BitBtn1, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
}

void TAboutForm::setAccessibleNames()
{
    PrevBtn->setAccessibleName(words::PreviousSaying.Text());
    NextBtn->setAccessibleName(words::NextSaying.Text());
    Memo1->setAccessibleName(words::SayingsName.Text());
}

void TAboutForm::changeEvent(QEvent *event)
{
    // Qt's own Russian texts, loaded for a box, change nothing of ours.
    if (event->type() == QEvent::LanguageChange && built && m_language != platform::CurrentLanguage()) {
        m_language = platform::CurrentLanguage();
        // The design's own texts, through the design's controls found by name.
        Ui::TAboutForm design;
        // retranslateUi writes through the design's pointers, so the labels that the class does
        // not keep are looked up by object name. If one is not found, the whole retranslation is
        // skipped rather than run on a null pointer.
        design.Label1 = findChild<TLabel *>(QStringLiteral("Label1"));
        design.Label2 = findChild<TLabel *>(QStringLiteral("Label2"));
        design.Label3 = Label3;
        design.Label4 = findChild<TLabel *>(QStringLiteral("Label4"));
        design.Label5 = findChild<TLabel *>(QStringLiteral("Label5"));
        design.Label6 = Label6;
        design.Label7 = findChild<TLabel *>(QStringLiteral("Label7"));
        design.PrevBtn = PrevBtn;
        design.NextBtn = NextBtn;
        design.BitBtn1 = BitBtn1;
        if (design.Label1 && design.Label2 && design.Label4 && design.Label5 && design.Label7)
            design.retranslateUi(this);
        setAccessibleNames();
        // History holds indices, not texts, so the saying on display can be fetched again in the
        // new language. Before the first opening HistoryPointer is -1 and nothing is shown.
        if (HistoryPointer >= 0 && size_t(HistoryPointer) < History.size())
            showWord(History[size_t(HistoryPointer)]);
    }
    QDialog::changeEvent(event);
}

void TAboutForm::setVisible(bool visible)
{
    // Building has to come first: the show event reaches showWord, which writes to Memo1.
    if (visible)
        ensureBuilt();
    QDialog::setVisible(visible);
}

void TAboutForm::FormCreate(QObject *)
{
    // ShowNext indexes this vector with numbers drawn for WordsCount, so it needs one counter per
    // saying.
    ShowCounters.assign(WordsCount, 0);
    platform::Randomize();
}

void TAboutForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Skipping them keeps the history and the saying on display.
    if (!event->spontaneous())
        platform::RunHandler([this] { FormShow(this); });
}

int TAboutForm::ShowModal(QWidget *Over)
{
    ensureBuilt();
    // Keep the window above the main window under every window manager.
    if (QWindow *over = platform::InputWindow(Over)) {
        // winId() makes the native window; until then windowHandle() may be null.
        winId();
        windowHandle()->setTransientParent(over);
    }
    return exec();
}

void TAboutForm::FormShow(QObject *)
{
    History.clear();
    HistoryPointer = -1;
    ShowNext();
}

void TAboutForm::showWord(std::int32_t index)
{
    Memo1->SetText(Words.at(static_cast<size_t>(index)).Text());
}

void TAboutForm::ShowNext()
{
    // After going back, Next replays before it draws. With History {4, 9, 2} and HistoryPointer 0,
    // it shows 9, then 2, then a new saying. Replays leave ShowCounters alone.
    const auto last = static_cast<std::int32_t>(History.size()) - 1;
    if (HistoryPointer < last) {
        ++HistoryPointer;
        showWord(History[static_cast<size_t>(HistoryPointer)]);
        return;
    }
    std::int32_t MinShows = std::numeric_limits<std::int32_t>::max();
    for (std::int32_t count : ShowCounters)
        MinShows = std::min(MinShows, count);
    std::int32_t WordsNum;
    // Draws again until a saying with the lowest count comes up. With counts {1, 0, 1} only index
    // 1 is accepted, so no saying repeats before the others have caught up. MinShows is taken from
    // the same vector, so a match exists.
    do {
        WordsNum = static_cast<std::int32_t>(platform::Random(WordsCount));
    } while (ShowCounters[static_cast<size_t>(WordsNum)] != MinShows);
    ++ShowCounters[static_cast<size_t>(WordsNum)];
    History.push_back(WordsNum);
    HistoryPointer = static_cast<std::int32_t>(History.size()) - 1;
    showWord(WordsNum);
}

void TAboutForm::NextBtnClick()
{
    platform::RunHandler([this] { ShowNext(); });
}

void TAboutForm::PrevBtnClick()
{
    platform::RunHandler([this] {
        if (HistoryPointer > 0) {
            --HistoryPointer;
            showWord(History[static_cast<size_t>(HistoryPointer)]);
        }
    });
}

void TAboutForm::Label3Click()
{
    // A kiosk lets nothing else open.
    if (settings::Program().Get(settings::Kiosk))
        return;
    platform::RunHandler([this] { platform::OpenDocument(Label3->Caption()); });
}

void TAboutForm::Label6Click()
{
    // A kiosk lets nothing else open.
    if (settings::Program().Get(settings::Kiosk))
        return;
    platform::RunHandler([this] { platform::OpenDocument(Label6->Caption()); });
}
