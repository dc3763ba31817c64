// The game in English: which language the system asks for, every text of
// every window in English on an English system (this program runs under
// LANG=en_US.UTF-8), and a change of the setting shown at once in the open
// windows, back to the Russian bytes.
#include "testsupport.h"

#include "language.h"
#include "words.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>

#include <map>
#include <set>

namespace {

bool hasCyrillic(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// Every text a person can read or hear of the widget: its title, tip,
// names and description, what it shows, and what screen readers get of it.
QStringList textsOf(QWidget *w)
{
    QStringList texts{w->windowTitle(), w->toolTip(), w->accessibleName(),
                      w->accessibleDescription(), w->statusTip(), w->whatsThis()};
    if (auto *label = qobject_cast<QLabel *>(w))
        texts << label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        texts << button->text();
    if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
        texts << edit->toPlainText();
    if (auto *box = qobject_cast<QMessageBox *>(w))
        texts << box->text() << box->informativeText() << box->detailedText();
    if (QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w)) {
        for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value,
                                    QAccessible::Help})
            texts << a->text(t);
    }
    return texts;
}

// The widgets of the application, shown or hidden, whose texts hold a
// Cyrillic letter, with the text.
QStringList cyrillicIn(const QWidgetList &widgets)
{
    QStringList found;
    for (QWidget *w : widgets) {
        for (const QString &text : textsOf(w)) {
            if (hasCyrillic(text))
                found << QStringLiteral("%1 (%2): %3")
                             .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), text);
        }
    }
    return found;
}

QStringList cyrillicAnywhere()
{
    return cyrillicIn(QApplication::allWidgets());
}

QWidget *speakerButton(TForm1 &form)
{
    return form.findChild<QWidget *>(QStringLiteral("SpeakerButton"));
}

QAbstractButton *repeatButton(TForm1 &form)
{
    return form.findChild<QAbstractButton *>(QStringLiteral("RepeatTaskButton"));
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    // English where the system's first language is English, in glibc's
    // order; a C, POSIX or unset locale, and every other language, Russian.
    void systemLanguage_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QByteArray>("lcAll");
        QTest::addColumn<QByteArray>("lcMessages");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<bool>("english");
        QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << QByteArray() << false;
        QTest::newRow("LANG=C") << QByteArray() << QByteArray() << QByteArray() << QByteArray("C") << false;
        QTest::newRow("LANG=POSIX") << QByteArray() << QByteArray() << QByteArray() << QByteArray("POSIX") << false;
        QTest::newRow("LC_ALL=C.UTF-8 over English")
            << QByteArray() << QByteArray("C.UTF-8") << QByteArray() << QByteArray("en_US.UTF-8") << false;
        QTest::newRow("LANG=ru_RU.UTF-8")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray("ru_RU.UTF-8") << false;
        QTest::newRow("LANG=en_US.UTF-8")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray("en_US.UTF-8") << true;
        QTest::newRow("LANG=en_GB") << QByteArray() << QByteArray() << QByteArray() << QByteArray("en_GB") << true;
        QTest::newRow("LANG=en") << QByteArray() << QByteArray() << QByteArray() << QByteArray("en") << true;
        QTest::newRow("LANG=de_DE.UTF-8")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray("de_DE.UTF-8") << false;
        QTest::newRow("LC_MESSAGES over LANG")
            << QByteArray() << QByteArray() << QByteArray("en_US.UTF-8") << QByteArray("ru_RU.UTF-8") << true;
        QTest::newRow("LC_ALL over LC_MESSAGES")
            << QByteArray() << QByteArray("ru_RU.UTF-8") << QByteArray("en_US.UTF-8") << QByteArray() << false;
        QTest::newRow("LANGUAGE first: en")
            << QByteArray("en_GB:ru") << QByteArray() << QByteArray() << QByteArray("ru_RU.UTF-8") << true;
        QTest::newRow("LANGUAGE first: ru")
            << QByteArray("ru:en") << QByteArray() << QByteArray() << QByteArray("en_US.UTF-8") << false;
        QTest::newRow("LANGUAGE under a C locale")
            << QByteArray("en") << QByteArray() << QByteArray() << QByteArray("C") << false;
        QTest::newRow("English-like but not English")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray("eo.UTF-8") << false;
    }

    void systemLanguage()
    {
        QFETCH(QByteArray, language);
        QFETCH(QByteArray, lcAll);
        QFETCH(QByteArray, lcMessages);
        QFETCH(QByteArray, lang);
        QFETCH(bool, english);
        const std::map<QByteArray, QByteArray> env{
            {"LANGUAGE", language}, {"LC_ALL", lcAll}, {"LC_MESSAGES", lcMessages}, {"LANG", lang}};
        const platform::TLanguage got =
            platform::SystemLanguage([&](const char *name) { return env.at(QByteArray(name)); });
        QCOMPARE(got == platform::TLanguage::English, english);
    }

    // This program runs on an English system: "as the system", the default,
    // is English.
    void englishSystem()
    {
        ConfigHome home;
        QCOMPARE(settings::Program().Get(settings::Language), 0);
        QCOMPARE(platform::SystemLanguage(), platform::TLanguage::English);
        QCOMPARE(platform::ChosenLanguage(), platform::TLanguage::English);
    }

    // On an English system every window, every control (shown or hidden),
    // every accessible name, every saying and the error boxes hold no
    // Cyrillic letter; the window's title is "Trimbola".
    void noCyrillicInEnglish()
    {
        ConfigHome home;
        platform::FollowLanguageSetting();
        QCOMPARE(platform::CurrentLanguage(), platform::TLanguage::English);
        WorkDir dir;
        Game game;
        auto a = game.access();
        game.show();
        QCOMPARE(game.form->windowTitle(), QStringLiteral("Trimbola"));
        QCOMPARE(a.Label1()->Caption(), QStringLiteral("1. Sort the things by colour"));
        for (int level = 1; level <= LastLevelNum; ++level) {
            a.StartLevel(level);
            QVERIFY2(cyrillicAnywhere().isEmpty(), qPrintable(cyrillicAnywhere().join(u'\n')));
        }
        QCOMPARE(a.Label1()->Caption(), QStringLiteral("8. Sort the things by size"));

        // The keyboard's ring and cursor, with their names.
        QTest::keyClick(game.form.get(), Qt::Key_Tab);
        QTest::keyClick(game.form.get(), Qt::Key_Space);
        QVERIFY2(cyrillicAnywhere().isEmpty(), qPrintable(cyrillicAnywhere().join(u'\n')));
        QTest::keyClick(game.form.get(), Qt::Key_Escape);

        // The praise, the call to try again and the congratulation, with
        // their pictures.
        a.ShowYes(QString());
        QVERIFY(a.MessagePanel()->isVisible());
        QVERIFY(QStringList({"Right!", "Well done!", "Correct!"}).contains(a.Memo1()->Text()));
        QVERIFY2(cyrillicAnywhere().isEmpty(), qPrintable(cyrillicAnywhere().join(u'\n')));
        a.HideFeedback();
        a.ShowNo(QString());
        QCOMPARE(a.Memo1()->Text(), QStringLiteral("Not right, try again"));
        QVERIFY2(cyrillicAnywhere().isEmpty(), qPrintable(cyrillicAnywhere().join(u'\n')));
        a.HideFeedback();
        a.ShowYes(words::GameCompleted.Text());
        QCOMPARE(a.Memo1()->Text(), QStringLiteral("You have played the whole game!"));
        QVERIFY2(cyrillicAnywhere().isEmpty(), qPrintable(cyrillicAnywhere().join(u'\n')));
        a.HideFeedback();

        // The About window, with every saying.
        std::set<QString> sayings;
        QStringList found;
        QTimer::singleShot(0, [&] {
            TAboutFormTestAccess about(*game.about);
            found << cyrillicAnywhere();
            for (int i = 0; i < 3 * WordsCount && int(sayings.size()) < WordsCount; ++i) {
                sayings.insert(about.Memo1()->Text());
                about.NextBtn()->click();
            }
            found << cyrillicAnywhere();
            if (game.about->windowTitle() != u"About")
                found << game.about->windowTitle();
            game.about->accept();
        });
        QTest::mouseClick(a.Label2(), Qt::LeftButton, {}, a.Label2()->rect().center());
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        QCOMPARE(int(sayings.size()), WordsCount);
        for (const QString &saying : sayings)
            QVERIFY2(!hasCyrillic(saying) && !saying.isEmpty(), qPrintable(saying));

        // The error box and the message box as the game shows them.
        for (bool error : {true, false}) {
            found.clear();
            bool seen = false;
            QTimer::singleShot(0, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box)
                    return;
                seen = true;
                found << cyrillicIn(QWidgetList{box} + box->findChildren<QWidget *>());
                if (box->windowTitle() != u"Trimbola")
                    found << box->windowTitle();
                for (QAbstractButton *button : box->buttons()) {
                    if (button->text() == u"Continue" || !error)
                        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
                }
            });
            if (error)
                platform::ShowErrorBox(words::UnknownError.Text());
            else
                platform::ShowMessage(words::ItemAlreadyDealt.Text().arg(3));
            QVERIFY(seen);
            QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        }
    }

    // The setting changed while the windows are open changes them at once:
    // the title bar, the level's title, the feedback's phrase, the buttons'
    // tips and names, the pictures' names, the open About window and the
    // voice; set back to Russian, every text is its Russian bytes again.
    void settingChangesTheOpenWindow()
    {
        ConfigHome home;
        settings::Program().Set(settings::Language, 1);
        platform::FollowLanguageSetting();
        QCOMPARE(platform::CurrentLanguage(), platform::TLanguage::Russian);
        QStringList said;
        platform::SetSpeechHook([&](const QString &phrase) { said << phrase; });
        const auto unhook = qScopeGuard([] { platform::SetSpeechHook(nullptr); });
        WorkDir dir;
        Game game;
        auto a = game.access();
        game.show();
        a.StartLevel(1);
        const QString russianTitle = game.form->windowTitle();
        QCOMPARE(russianTitle, QStringLiteral("Тримбола"));
        QCOMPARE(a.Label1()->Caption(), QStringLiteral("1. Отсортируй предметы по цвету"));
        QWidget *speaker = speakerButton(*game.form);
        QAbstractButton *repeat = repeatButton(*game.form);
        QVERIFY(speaker && repeat);
        QCOMPARE(speaker->toolTip(), QStringLiteral("Звук: вкл. (Ctrl+M)"));
        const QString firstName = a.GameObjects().at(0).Image->accessibleName();
        QVERIFY(hasCyrillic(firstName));

        settings::Program().Set(settings::Language, 2);
        QCOMPARE(platform::CurrentLanguage(), platform::TLanguage::English);
        QCOMPARE(game.form->windowTitle(), QStringLiteral("Trimbola"));
        QCOMPARE(a.Label1()->Caption(), QStringLiteral("1. Sort the things by colour"));
        QCOMPARE(speaker->toolTip(), QStringLiteral("Sound: on (Ctrl+M)"));
        QCOMPARE(speaker->accessibleName(), QStringLiteral("Sound: on (Ctrl+M)"));
        QCOMPARE(repeat->toolTip(), QStringLiteral("Say the task again"));
        QCOMPARE(a.Label2()->accessibleName(), QStringLiteral("About"));
        QVERIFY2(cyrillicAnywhere().isEmpty(), qPrintable(cyrillicAnywhere().join(u'\n')));
        said.clear();
        repeat->click();
        QCOMPARE(said, QStringList{QStringLiteral("en/task_colour")});

        // The feedback's phrase shown changes too.
        a.ShowNo(QString());
        QCOMPARE(a.Memo1()->Text(), QStringLiteral("Not right, try again"));
        settings::Program().Set(settings::Language, 1);
        QCOMPARE(a.Memo1()->Text(), QStringLiteral("Неправильно, попробуй еще раз"));
        a.HideFeedback();

        // The About window open meanwhile.
        QStringList wrong;
        QTimer::singleShot(0, [&] {
            TAboutFormTestAccess about(*game.about);
            const int before = WordsCount; // the saying shown, by its Russian text
            int shown = -1;
            for (int i = 0; i < before; ++i)
                if (Words[size_t(i)].Text() == about.Memo1()->Text())
                    shown = i;
            settings::Program().Set(settings::Language, 2);
            if (game.about->windowTitle() != u"About")
                wrong << game.about->windowTitle();
            if (about.label("Label1")->Caption() != u"The \"Trimbola\" trainer")
                wrong << about.label("Label1")->Caption();
            if (shown < 0 || about.Memo1()->Text() != Words[size_t(shown)].Text()
                || hasCyrillic(about.Memo1()->Text()))
                wrong << about.Memo1()->Text();
            wrong << cyrillicAnywhere();
            settings::Program().Set(settings::Language, 1);
            if (game.about->windowTitle() != QStringLiteral("О программе"))
                wrong << game.about->windowTitle();
            if (about.label("Label1")->Caption() != QStringLiteral("Тренажер \"Тримбола\""))
                wrong << about.label("Label1")->Caption();
            game.about->accept();
        });
        QTest::mouseClick(a.Label2(), Qt::LeftButton, {}, a.Label2()->rect().center());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));

        // Back in Russian: the bytes of before, and the Russian voice.
        QCOMPARE(platform::CurrentLanguage(), platform::TLanguage::Russian);
        QCOMPARE(game.form->windowTitle(), russianTitle);
        QCOMPARE(a.Label1()->Caption(), QStringLiteral("1. Отсортируй предметы по цвету"));
        QCOMPARE(speaker->toolTip(), QStringLiteral("Звук: вкл. (Ctrl+M)"));
        QCOMPARE(repeat->toolTip(), QStringLiteral("Повторить задание"));
        QCOMPARE(a.Label2()->accessibleName(), QStringLiteral("О программе"));
        QCOMPARE(words::ProgramTitle.Text(), QStringLiteral("Тримбола"));
        said.clear();
        repeat->click();
        QCOMPARE(said, QStringList{QStringLiteral("task_colour")});
        // "As the system" on this English system: English again.
        settings::Program().Set(settings::Language, 0);
        QCOMPARE(platform::CurrentLanguage(), platform::TLanguage::English);
        QCOMPARE(game.form->windowTitle(), QStringLiteral("Trimbola"));
        settings::Program().Set(settings::Language, 1);
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
