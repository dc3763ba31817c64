// The grown-ups' corner, "Для взрослых": the settings a child cannot reach,
// one page of them a tab. Every control shows a setting of the program's
// settings (settings.h) and changes it at once; the game follows each change
// as it comes, so closing the corner leaves every change in force and kept.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TCornerForm;
}
namespace settings {
class TSettings;
}

class TCornerForm : public QDialog
{
    Q_OBJECT

public:
    explicit TCornerForm(settings::TSettings &settings, QWidget *parent = nullptr);
    ~TCornerForm() override;

    // Makes the page "Успехи" when it is first shown: given the page's
    // room, the content, or nullptr to leave it empty.
    using PageMaker = std::function<QWidget *(QWidget *room)>;
    void SetProgressPage(PageMaker make);

    // A page for another part of the program, after the game's own.
    void AddPage(QWidget *page, const QString &title);

protected:
    void changeEvent(QEvent *event) override;

signals:
    // "Выйти из игры": the game is to end at once.
    void QuitAsked();

private:
    void showSettings();
    void bindControls();
    void makeProgressPage();

    settings::TSettings &m_settings;
    std::unique_ptr<Ui::TCornerForm> m_ui;
    PageMaker m_makeProgressPage;
    bool m_showing = false; // the controls are being set from the settings
};
