/*
 * Builds the page's widgets once and refills them from the record. Refresh takes a single summary,
 * gives it to the chart and the table, and then asks the record for its current problem. The
 * button handlers call the record and put its answer in the status label; clearing refreshes the
 * whole page, while saving only reads the problem again. The page keeps a plain pointer to the
 * record, which must stay valid as long as the page uses it and may be null.
 */
#include "pageplugin.h"

#include "levelchart.h"
#include "words.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The table's columns.
enum TColumn { ColDay, ColLevel, ColTries, ColPasses, ColFirstTry, ColumnsCount };

// Leaves the editable flag out, so the item can be selected but not changed.
QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment = Qt::AlignRight)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

TProgressPage::TProgressPage(TRecordModule *record, QWidget *parent)
    : QWidget(parent), m_record(record)
{
    setObjectName(QStringLiteral("ProgressPage"));
    auto *layout = new QVBoxLayout(this);

    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("ProgressProblem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold;"));
    m_problem->setVisible(false);
    layout->addWidget(m_problem);

    m_days = new QLabel(words::ProgressLastDays.Text().arg(Days), this);
    layout->addWidget(m_days);

    m_chart = levelchart::New(this);
    m_chart->setMinimumHeight(220);
    layout->addWidget(m_chart, 3);

    m_table = new QTableWidget(0, ColumnsCount, this);
    m_table->setObjectName(QStringLiteral("ProgressTable"));
    m_table->setAccessibleName(words::ProgressTableName.Text());
    m_table->setHorizontalHeaderLabels({words::ProgressDay.Text(), words::ProgressLevel.Text(),
                                        words::ProgressTries.Text(), words::ProgressPasses.Text(),
                                        words::ProgressFirstTry.Text()});
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_table, 2);

    auto *buttons = new QHBoxLayout;
    m_save = new QPushButton(words::ProgressSaveCsv.Text(), this);
    m_save->setObjectName(QStringLiteral("ProgressSaveCsv"));
    m_clear = new QPushButton(words::ProgressClear.Text(), this);
    m_clear->setObjectName(QStringLiteral("ProgressClear"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("ProgressStatus"));
    m_status->setWordWrap(true);
    buttons->addWidget(m_save);
    buttons->addWidget(m_clear);
    buttons->addWidget(m_status, 1);
    layout->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &TProgressPage::saveCsv);
    connect(m_clear, &QPushButton::clicked, this, &TProgressPage::clearRecord);
    // Without a record both buttons stay disabled, and that is why saveCsv and clearRecord use
    // m_record with no null check.
    m_save->setEnabled(m_record);
    m_clear->setEnabled(m_record);
    // Comes last because it writes to the chart, the table and the labels, which must all exist by
    // then.
    Refresh();
}

void TProgressPage::Refresh()
{
    // One summary serves both views, so they cannot disagree. Without a record it is empty: the
    // chart gets zeros and the table no rows.
    const QList<TLevelDay> summary = m_record ? m_record->Summary(Days) : QList<TLevelDay>();
    fillChart(summary);
    fillTable(summary);
    showProblem();
}

// Per level, the days shown added up.
void TProgressPage::fillChart(const QList<TLevelDay> &summary)
{
    TLevelCounts firstTry{};
    TLevelCounts tries{};
    for (const TLevelDay &entry : summary) {
        // A level outside 1 to LevelsCount would index past the arrays. Its entry is left out of
        // the chart but still gets its row in the table.
        if (entry.Level < 1 || entry.Level > LevelsCount)
            continue;
        // Levels count from 1 and the arrays from 0: 4 tries at level 3 on one day and 2 on
        // another make 6 in tries[2].
        firstTry[size_t(entry.Level - 1)] += entry.FirstTryPasses;
        tries[size_t(entry.Level - 1)] += entry.Tries;
    }
    levelchart::Show(m_chart, firstTry, tries);
}

void TProgressPage::fillTable(const QList<TLevelDay> &summary)
{
    // Shrinking the table deletes the surplus rows with their items; in the rows that stay,
    // setItem takes over the new item and deletes the old one.
    m_table->setRowCount(int(summary.size()));
    for (int row = 0; row < summary.size(); ++row) {
        const TLevelDay &entry = summary[row];
        m_table->setItem(row, ColDay, cell(entry.Day.toString(QStringLiteral("dd.MM.yyyy")), Qt::AlignLeft));
        m_table->setItem(row, ColLevel, cell(QString::number(entry.Level)));
        m_table->setItem(row, ColTries, cell(QString::number(entry.Tries)));
        m_table->setItem(row, ColPasses, cell(QString::number(entry.Passes)));
        m_table->setItem(row, ColFirstTry, cell(QString::number(entry.FirstTryPasses)));
    }
    m_days->setText(summary.isEmpty()
                        ? words::ProgressLastDays.Text().arg(Days) + QLatin1Char(' ')
                              + words::ProgressNothingYet.Text()
                        : words::ProgressLastDays.Text().arg(Days));
}

void TProgressPage::showProblem()
{
    const QString problem = m_record ? m_record->Problem() : QString();
    m_problem->setText(problem);
    // Hidden when there is no problem, so that the empty label takes no room in the layout.
    m_problem->setVisible(!problem.isEmpty());
}

void TProgressPage::saveCsv()
{
    const QString path = QFileDialog::getSaveFileName(
        this, words::ProgressSaveCsvTitle.Text(),
        QDir::home().filePath(words::ProgressCsvName.Text()), words::ProgressCsvFilter.Text());
    // The path is empty when the dialog is cancelled; the status text then stays as it was.
    if (path.isEmpty())
        return;
    // An empty string means success; otherwise the text is shown as it comes.
    const QString error = m_record->ExportCsv(path);
    m_status->setText(error.isEmpty() ? words::ProgressCsvSaved.Text().arg(QDir::toNativeSeparators(path))
                                      : error);
    showProblem();
}

void TProgressPage::clearRecord()
{
    // No is the default button, so pressing Enter at once keeps the record.
    const auto answer = QMessageBox::question(this, words::ProgramTitle.Text(),
                                              words::ProgressClearQuestion.Text(),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    const QString error = m_record->Clear();
    m_status->setText(error.isEmpty() ? words::ProgressCleared.Text() : error);
    // Runs after a failure too, so that the page shows what the record holds now and not what the
    // clearing was meant to leave.
    Refresh();
}

QWidget *TProgressPageFactory::NewPage(TRecordModule *record, QWidget *parent)
{
    // The parent, if given, owns the page and deletes it; the record is only passed on.
    return new TProgressPage(record, parent);
}
