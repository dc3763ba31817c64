// The module of the page «Успехи»: the record shown with Qt Widgets, its
// chart drawn with Qt Charts or by the module itself (levelchart.h).
#pragma once

#include "progresspage.h"
#include "recordmodule.h"

#include <QObject>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

// The page: what is wrong, the chart, the table and the two buttons. It
// reads the record when made and after each change.
class TProgressPage : public QWidget
{
    Q_OBJECT

public:
    // The days the chart and the table cover, today included.
    static constexpr int Days = 7;

    TProgressPage(TRecordModule *record, QWidget *parent);

    // Reads the record again.
    void Refresh();

private:
    void saveCsv();
    void clearRecord();
    void showProblem();
    void fillChart(const QList<TLevelDay> &summary);
    void fillTable(const QList<TLevelDay> &summary);

    TRecordModule *m_record;
    QLabel *m_problem = nullptr;
    QLabel *m_days = nullptr;
    QWidget *m_chart = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_clear = nullptr;
    QLabel *m_status = nullptr;
};

class TProgressPageFactory : public QObject, public TProgressPageModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TProgressPageModule_iid)
    Q_INTERFACES(TProgressPageModule)

public:
    QWidget *NewPage(TRecordModule *record, QWidget *parent) override;
};
