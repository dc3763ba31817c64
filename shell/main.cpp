#include "uabout.h"
#include "umain.h"

#include "language.h"
#include "longtime.h"
#include "runtime.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    platform::KeepLargeBlocksOffTheHeap();
#ifdef Q_OS_WIN
    // Qt's regular expressions keep a compiled-code stack per thread, whose
    // clean-up at a thread's end, built with mingw-w64, works on storage
    // already freed: the record's thread then ends in a fault and the
    // program cannot end. Without that compilation there is no such stack.
    qputenv("QT_ENABLE_REGEXP_JIT", "0");
#endif
    // The game takes no arguments; only the program name reaches Qt.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("trimbola"));
    QGuiApplication::setDesktopFileName(QStringLiteral("trimbola"));
    platform::ReloadLongTimeSettings();
    // Before the windows are made; English loads its translation here.
    platform::FollowLanguageSetting();

    auto form1 = std::make_unique<TForm1>();
    Form1 = form1.get();
    auto aboutForm = std::make_unique<TAboutForm>();
    AboutForm = aboutForm.get();

    Form1->ShowAsChosen();
    const int code = QApplication::exec();

    AboutForm = nullptr;
    aboutForm.reset();
    Form1 = nullptr;
    form1.reset();
    return code;
}
