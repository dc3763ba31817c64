// What the grown-ups' corner asks of the module of the page «Успехи»
// (trimbola-progresspage.so): the page itself, made from the record. The
// module is a Qt plugin whose root object implements this interface; it is
// loaded when the corner is first opened (progress/record.h), so nothing of
// Qt Charts is loaded before that.
#pragma once

#include <QtPlugin>

class QWidget;
class TRecordModule;

class TProgressPageModule
{
public:
    virtual ~TProgressPageModule() = default;

    // The page: for the last days, per level, a chart of the passes at the
    // first try against the tries, and a table of the same per day; the
    // buttons «Сохранить в CSV…» and «Очистить…»; and what is wrong with the
    // record, when anything is. A null record shows an empty page.
    virtual QWidget *NewPage(TRecordModule *record, QWidget *parent) = 0;
};

#define TProgressPageModule_iid "org.trimbola.ProgressPageModule/1.0"
Q_DECLARE_INTERFACE(TProgressPageModule, TProgressPageModule_iid)
