// The page «Успехи» (trimbola-progresspage.so), made from a record as the
// grown-ups' corner makes it: the table and the chart of the last days per
// level, "Сохранить в CSV…" and "Очистить…", and what is wrong with the
// record, in Russian.
#include "record.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

constexpr int FlushMs = 20000;

// Does `act` on the first modal window that opens, once it is shown.
void onModal(std::function<void(QWidget *)> act)
{
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, tries, poll] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            act(modal);
            *poll = nullptr; // ends the cycle
            return;
        }
        if (++*tries < 500)
            QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(10, *poll);
}

QStringList tableRows(const QTableWidget *table)
{
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList fields;
        for (int c = 1; c < table->columnCount(); ++c)
            fields << table->item(r, c)->text();
        rows << fields.join(QLatin1Char(' '));
    }
    return rows;
}

} // namespace

class TestProgressPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        progress::SetRecordModulePath(QStringLiteral(TRIMBOLA_RECORD_MODULE));
        progress::SetProgressPageModulePath(QStringLiteral(TRIMBOLA_PAGE_MODULE));
        m_record = progress::Record();
        m_pages = progress::ProgressPage();
        QVERIFY(m_record);
        QVERIFY(m_pages);
    }

    void init()
    {
        QVERIFY(m_dir.emplace().isValid());
        m_record->SetFile(m_dir->filePath(QStringLiteral("trimbola/progress.sqlite")));
    }

    // Today's and yesterday's verdicts, per level: the table lists each day
    // and level, the chart adds the days up per level.
    void showsTheTableAndTheChart()
    {
        recordPlay();
        std::unique_ptr<QWidget> page(m_pages->NewPage(m_record, nullptr));
        page->resize(800, 600);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));

        auto *table = page->findChild<QTableWidget *>(QStringLiteral("ProgressTable"));
        QVERIFY(table && table->isVisible());
        QStringList headers;
        for (int c = 0; c < table->columnCount(); ++c)
            headers << table->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, (QStringList{"День", "Уровень", "Попыток", "Правильно", "Правильно с первой попытки"}));
        // Level, tries, passes, passes at the first try; today first.
        QCOMPARE(tableRows(table), (QStringList{"1 1 1 1", "2 3 1 0", "5 2 1 1", "1 2 1 0"}));
        QCOMPARE(table->item(0, 0)->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));

        auto *view = page->findChild<QChartView *>(QStringLiteral("ProgressChart"));
        QVERIFY(view && view->isVisible());
        QCOMPARE(view->accessibleName(), QStringLiteral("Диаграмма успехов по уровням"));
        const QList<QAbstractSeries *> series = view->chart()->series();
        QCOMPARE(series.size(), 1);
        auto *bars = qobject_cast<QBarSeries *>(series[0]);
        QVERIFY(bars);
        QCOMPARE(bars->count(), 2);
        QCOMPARE(bars->barSets()[0]->label(), QStringLiteral("Правильно с первой попытки"));
        QCOMPARE(bars->barSets()[1]->label(), QStringLiteral("Попыток"));
        const auto values = [](const QBarSet *set) {
            QList<int> all;
            for (int i = 0; i < set->count(); ++i)
                all << int(set->at(i));
            return all;
        };
        QCOMPARE(values(bars->barSets()[0]), (QList<int>{1, 0, 0, 0, 1, 0, 0, 0}));
        QCOMPARE(values(bars->barSets()[1]), (QList<int>{3, 3, 0, 0, 2, 0, 0, 0}));
        // The chart is drawn: its view is not one colour.
        const QImage shot = view->grab().toImage();
        QVERIFY(!shot.isNull());
        QSet<QRgb> colours;
        for (int y = 0; y < shot.height(); y += 4)
            for (int x = 0; x < shot.width(); x += 4)
                colours.insert(shot.pixel(x, y));
        QVERIFY2(colours.size() > 3, qPrintable(QString::number(colours.size())));

        auto *problem = page->findChild<QLabel *>(QStringLiteral("ProgressProblem"));
        QVERIFY(problem && !problem->isVisible());
        QCOMPARE(page->findChild<QPushButton *>(QStringLiteral("ProgressSaveCsv"))->text(),
                 QStringLiteral("Сохранить в CSV…"));
        QCOMPARE(page->findChild<QPushButton *>(QStringLiteral("ProgressClear"))->text(),
                 QStringLiteral("Очистить…"));
    }

    // "Сохранить в CSV…" writes the file the grown-up picks.
    void savesTheCsvWhereAsked()
    {
        recordPlay();
        std::unique_ptr<QWidget> page(m_pages->NewPage(m_record, nullptr));
        page->show();
        const QString csv = m_dir->filePath(QStringLiteral("выгрузка.csv"));
        onModal([this](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Сохранить успехи в CSV"));
            // The name typed into the dialog's own field, in the folder
            // chosen (Qt 6.8's selectFile keeps the offered name for a file
            // that is not there yet).
            dialog->setDirectory(m_dir->path());
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(QStringLiteral("выгрузка.csv"));
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        page->findChild<QPushButton *>(QStringLiteral("ProgressSaveCsv"))->click();
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines[0], QByteArray("time,level,property,correct,seconds,wrong_pictures,wrong_files,input\r"));
        QCOMPARE(lines.size(), 1 + 9 + 1);
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("ProgressStatus"))->text(),
                 QStringLiteral("Сохранено в «%1».").arg(csv));
    }

    // "Очистить…" asks first: No keeps the record, Yes deletes it.
    void clearsAfterTheQuestion()
    {
        recordPlay();
        std::unique_ptr<QWidget> page(m_pages->NewPage(m_record, nullptr));
        page->show();
        auto *table = page->findChild<QTableWidget *>(QStringLiteral("ProgressTable"));
        auto *clear = page->findChild<QPushButton *>(QStringLiteral("ProgressClear"));
        for (const auto button : {QMessageBox::No, QMessageBox::Yes}) {
            QString question;
            onModal([&question, button](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                QVERIFY(box);
                question = box->text();
                box->button(button)->click();
            });
            clear->click();
            QCOMPARE(question, QStringLiteral("Удалить все записанные успехи? Этого нельзя отменить."));
            QCOMPARE(table->rowCount(), button == QMessageBox::No ? 4 : 0);
            QCOMPARE(m_record->Rows().size(), button == QMessageBox::No ? 9 : 0);
        }
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("ProgressStatus"))->text(),
                 QStringLiteral("Успехи удалены."));
    }

    // A record that cannot be written: the page says why, in Russian.
    void showsTheProblem()
    {
        QFile blocker(m_dir->filePath(QStringLiteral("trimbola")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        std::unique_ptr<QWidget> page(m_pages->NewPage(m_record, nullptr));
        page->show();
        auto *problem = page->findChild<QLabel *>(QStringLiteral("ProgressProblem"));
        QVERIFY(problem->isVisible());
        QCOMPARE(problem->text(), QStringLiteral("Успехи не записываются: в папку «%1» нельзя записать файл.")
                                      .arg(blocker.fileName()));
        QCOMPARE(page->findChild<QTableWidget *>(QStringLiteral("ProgressTable"))->rowCount(), 0);
    }

private:
    // Yesterday level 1 wrong then right; today level 1 right, level 2
    // wrong twice then right, level 5 right, and one older than the week.
    void recordPlay()
    {
        const QDateTime now = QDateTime::currentDateTime();
        const auto at = [&](int daysAgo, int level, bool correct) {
            TVerdictRow r;
            r.Time = now.addDays(-daysAgo);
            r.Level = level;
            r.Property = level <= 4 ? QStringLiteral("colour") : QStringLiteral("size");
            r.Correct = correct;
            r.Seconds = 7.25;
            if (!correct)
                r.WrongFiles = {QStringLiteral("cat_40_black.png")};
            r.Input = QStringLiteral("mouse");
            m_record->Record(r);
        };
        at(10, 3, true);
        at(1, 1, false);
        at(1, 1, true);
        at(0, 1, true);
        at(0, 2, false);
        at(0, 2, false);
        at(0, 2, true);
        at(0, 5, true);
        at(0, 5, false);
        QVERIFY(m_record->Flush(FlushMs));
    }

    TRecordModule *m_record = nullptr;
    TProgressPageModule *m_pages = nullptr;
    std::optional<QTemporaryDir> m_dir;
};

QTEST_MAIN(TestProgressPage)
#include "tst_progresspage.moc"
