// Every word of words.h: its bytes, its way through Qt's translations, and
// its entry in the Russian .ts file. No window is built here.
#include "catalogue.h"
#include "keyboard.h"
#include "tsfile.h"
#include "words.h"

#include <QLibraryInfo>
#include <QTranslator>
#include <QtTest>

#include <map>
#include <set>

namespace {

// Every text of words.h that is not in a list, with its name.
const std::vector<std::pair<const char *, words::TWord>> &singleWords()
{
    // The names are the keys by which texts_data() finds the expected text, so a name added here
    // needs an entry there as well.
    static const std::vector<std::pair<const char *, words::TWord>> all{
        {"TitleByColour", words::TitleByColour},
        {"TitleBySize", words::TitleBySize},
        {"GameCompleted", words::GameCompleted},
        {"AboutButton", words::AboutButton},
        {"StatusBarName", words::StatusBarName},
        {"FeedbackPanelName", words::FeedbackPanelName},
        {"HappyPictureName", words::HappyPictureName},
        {"SadPictureName", words::SadPictureName},
        {"SoundOn", words::SoundOn},
        {"SoundOff", words::SoundOff},
        {"RepeatTask", words::RepeatTask},
        {"WrongGrid", words::WrongGrid},
        {"CellName", words::CellName},
        {"HintSpoken", words::HintSpoken},
        {"GridName", words::GridName},
        {"PutBackName", words::PutBackName},
        {"PreviousSaying", words::PreviousSaying},
        {"NextSaying", words::NextSaying},
        {"SayingsName", words::SayingsName},
        {"AdultQuestionTitle", words::AdultQuestionTitle},
        {"AdultQuestion", words::AdultQuestion},
        {"LeaveFullScreen", words::LeaveFullScreen},
        {"ProgramTitle", words::ProgramTitle},
        {"ErrorBoxGoOn", words::ErrorBoxGoOn},
        {"ErrorBoxEnd", words::ErrorBoxEnd},
        {"ErrorBoxAdvice", words::ErrorBoxAdvice},
        {"UnknownError", words::UnknownError},
        {"ItemAlreadyDealt", words::ItemAlreadyDealt},
        {"CannotLoadPicture", words::CannotLoadPicture},
        {"CannotCreateFile", words::CannotCreateFile},
        {"CannotAppendFile", words::CannotAppendFile},
        {"CannotWriteFile", words::CannotWriteFile},
        {"CannotCloseFile", words::CannotCloseFile},
        {"ProgressTitle", words::ProgressTitle},
        {"ProgressSaveCsv", words::ProgressSaveCsv},
        {"ProgressClear", words::ProgressClear},
        {"ProgressSaveCsvTitle", words::ProgressSaveCsvTitle},
        {"ProgressCsvFilter", words::ProgressCsvFilter},
        {"ProgressCsvName", words::ProgressCsvName},
        {"ProgressCsvSaved", words::ProgressCsvSaved},
        {"ProgressClearQuestion", words::ProgressClearQuestion},
        {"ProgressCleared", words::ProgressCleared},
        {"ProgressLastDays", words::ProgressLastDays},
        {"ProgressNothingYet", words::ProgressNothingYet},
        {"ProgressFirstTry", words::ProgressFirstTry},
        {"ProgressTries", words::ProgressTries},
        {"ProgressPasses", words::ProgressPasses},
        {"ProgressLevel", words::ProgressLevel},
        {"ProgressDay", words::ProgressDay},
        {"ProgressChartName", words::ProgressChartName},
        {"ProgressTableName", words::ProgressTableName},
        {"ProgressUnavailable", words::ProgressUnavailable},
        {"RecordFolderNotWritable", words::RecordFolderNotWritable},
        {"RecordBusy", words::RecordBusy},
        {"RecordDiskFull", words::RecordDiskFull},
        {"RecordDamaged", words::RecordDamaged},
        {"RecordNewerVersion", words::RecordNewerVersion},
        {"RecordNoDriver", words::RecordNoDriver},
        {"RecordFailed", words::RecordFailed},
        {"RecordCsvFailed", words::RecordCsvFailed},
    };
    return all;
}

// Every text of words.h.
std::vector<words::TWord> allWords()
{
    // The single texts come first, then the lists. Nothing is filtered out, so a text entered
    // twice appears twice, and everyWordIsInTheTsFile() relies on that to notice it.
    std::vector<words::TWord> all;
    for (const auto &[name, word] : singleWords())
        all.push_back(word);
    all.insert(all.end(), words::HappyPhrases.begin(), words::HappyPhrases.end());
    all.insert(all.end(), words::SadPhrases.begin(), words::SadPhrases.end());
    all.insert(all.end(), words::PictureNames.begin(), words::PictureNames.end());
    all.insert(all.end(), words::PictureAccusatives.begin(), words::PictureAccusatives.end());
    all.insert(all.end(), words::Sayings.begin(), words::Sayings.end());
    all.insert(all.end(), words::DigitWords.begin(), words::DigitWords.end());
    return all;
}

// A translation that marks every text of words.h it is asked for.
class TMarkingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string tells Qt that this translator has no answer, so the search goes on to the
        // next translator and at last to the source text. The disambiguation is ignored: two texts
        // of one source get the same marked result.
        if (QByteArrayView(context) != "Words")
            return {};
        return QStringLiteral("[") + QString::fromUtf8(source) + QStringLiteral("]");
    }
    // A QTranslator that has loaded no file counts as empty, and installTranslator() returns false
    // for an empty one. Without this override the QVERIFY around the installation in
    // textsAreTranslated() would fail.
    bool isEmpty() const override { return false; }
};

const QString RussianTs = QStringLiteral(TRIMBOLA_SOURCE_DIR "/words/trimbola_ru.ts");

// Any letter of the Cyrillic block.
bool hasCyrillic(const QString &text)
{
    // The test goes by Unicode script, so digits, punctuation and Latin letters do not count. An
    // empty text gives false, which is why englishTexts() checks for emptiness separately.
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// The lines of a phrase list: id -> text (the English list's syllables after
// a second tab left off).
std::map<QString, QString> phraseList(const QString &path)
{
    QFile file(path);
    std::map<QString, QString> spoken;
    // A file that cannot be opened gives an empty map, the same result as a file without phrases.
    if (!file.open(QIODevice::ReadOnly))
        return spoken;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        // A line without a tab, such as the empty piece after the last newline, has one field and
        // is passed over. Where an id occurs twice, the later line wins.
        if (fields.size() >= 2)
            spoken[QString::fromUtf8(fields[0])] = QString::fromUtf8(fields[1]);
    }
    return spoken;
}

} // namespace

// Qt Test runs the slots in the order they are declared, in one process with one application
// object. A test that installs a translator therefore has to take it out again, or the tests after
// it would read translated texts.
class TestWords : public QObject
{
    Q_OBJECT

private slots:
    // Each text reads as the game has always shown or said it, byte for
    // byte: е on the screen where the voice says ё.
    void texts_data()
    {
        // The columns have to be declared before the first row, and their names and types must
        // match the QFETCH lines in texts().
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("actual");
        const std::map<QString, QString> expected{
            {"TitleByColour", ". Отсортируй предметы по цвету"},
            {"TitleBySize", ". Отсортируй предметы по размеру"},
            {"GameCompleted", "Ты прошел всю игру!"},
            {"AboutButton", "О программе"},
            {"StatusBarName", "Строка состояния"},
            {"FeedbackPanelName", "Оценка"},
            {"HappyPictureName", "Весёлый ноутбук машет руками"},
            {"SadPictureName", "Озадаченный ноутбук чешет голову"},
            {"SoundOn", "Звук: вкл. (Ctrl+M)"},
            {"SoundOff", "Звук: выкл. (Ctrl+M)"},
            {"RepeatTask", "Повторить задание"},
            {"WrongGrid", "не в той сетке"},
            {"CellName", "сетка %1, столбец %2, строка %3"},
            {"HintSpoken", "Подсказка: перетащи %1 в сетку %2"},
            {"GridName", "сетка %1"},
            {"PutBackName", "положить обратно"},
            {"PreviousSaying", "Предыдущая мысль"},
            {"NextSaying", "Следующая мысль"},
            {"SayingsName", "Мудрые мысли"},
            {"AdultQuestionTitle", "Вопрос для взрослых"},
            {"AdultQuestion", "Нажмите цифру: %1"},
            {"LeaveFullScreen", "Выйти из полноэкранного режима (F11)"},
            {"ProgramTitle", "Тримбола"},
            {"ErrorBoxGoOn", "Продолжить"},
            {"ErrorBoxEnd", "Завершить"},
            {"ErrorBoxAdvice",
             "\n\nНажмите «Продолжить», чтобы не обращать внимания на ошибку и продолжить работу. "
             "Нажмите «Завершить», чтобы сразу закрыть программу."},
            {"UnknownError", "Неизвестная ошибка"},
            {"ItemAlreadyDealt", "Объект %1 уже размещен"},
            {"CannotLoadPicture", "Не удалось загрузить картинку \"%1\": %2"},
            {"CannotCreateFile", "Не удалось создать файл"},
            {"CannotAppendFile", "Не удалось открыть для дописывания файл"},
            {"CannotWriteFile", "Не удалось записать в файл"},
            {"CannotCloseFile", "Не удалось закрыть файл"},
            {"ProgressTitle", "Успехи"},
            {"ProgressSaveCsv", "Сохранить в CSV…"},
            {"ProgressClear", "Очистить…"},
            {"ProgressSaveCsvTitle", "Сохранить успехи в CSV"},
            {"ProgressCsvFilter", "Файлы CSV (*.csv)"},
            {"ProgressCsvName", "успехи.csv"},
            {"ProgressCsvSaved", "Сохранено в «%1»."},
            {"ProgressClearQuestion", "Удалить все записанные успехи? Этого нельзя отменить."},
            {"ProgressCleared", "Успехи удалены."},
            {"ProgressLastDays", "За последние %1 дней"},
            {"ProgressNothingYet", "За эти дни ничего не записано."},
            {"ProgressFirstTry", "Правильно с первой попытки"},
            {"ProgressTries", "Попыток"},
            {"ProgressPasses", "Правильно"},
            {"ProgressLevel", "Уровень"},
            {"ProgressDay", "День"},
            {"ProgressChartName", "Диаграмма успехов по уровням"},
            {"ProgressTableName", "Таблица успехов по дням и уровням"},
            {"ProgressUnavailable", "Успехи не записываются: модуль записи не найден рядом с программой."},
            {"RecordFolderNotWritable", "Успехи не записываются: в папку «%1» нельзя записать файл."},
            {"RecordBusy", "Успехи пока не записаны: файл «%1» занят другой программой, например второй запущенной игрой. Они будут записаны позже."},
            {"RecordDiskFull", "Успехи пока не записаны: на диске нет места. Они будут записаны, когда место появится."},
            {"RecordDamaged", "Файл успехов был повреждён или не был базой данных. Он сохранён как «%1», успехи записываются в новый файл."},
            {"RecordNewerVersion", "Успехи не записываются: файл «%1» записан более новой версией игры."},
            {"RecordNoDriver", "Успехи не записываются: не установлен драйвер SQLite для Qt (пакет libqt6sql6-sqlite)."},
            {"RecordFailed", "Успехи не записываются: %1"},
            {"RecordCsvFailed", "Не удалось записать файл «%1»: %2"},
        };
        // The loop below walks through singleWords() alone, so an entry here whose name is missing
        // there would go unnoticed. Comparing the sizes catches it.
        QCOMPARE(expected.size(), singleWords().size());
        for (const auto &[name, word] : singleWords()) {
            // A name with no entry in the map gets a null string as its expected text, so its row
            // fails under its own name instead of being left out.
            const auto it = expected.find(QString::fromLatin1(name));
            // Text() is called while the row is built, not when texts() runs, so the row keeps the
            // text as it was with no translator installed.
            QTest::newRow(name) << (it == expected.end() ? QString() : it->second) << word.Text();
        }
        // Row names count from 1 and the lists from 0: "picture 5" is PictureNames[4] and "saying
        // 18" is Sayings[17].
        QTest::newRow("praise 1") << QStringLiteral("Правильно!") << words::HappyPhrases[0].Text();
        QTest::newRow("praise 2") << QStringLiteral("Молодец!") << words::HappyPhrases[1].Text();
        QTest::newRow("praise 3") << QStringLiteral("Верно!") << words::HappyPhrases[2].Text();
        QTest::newRow("try again") << QStringLiteral("Неправильно, попробуй еще раз")
                                   << words::SadPhrases[0].Text();
        QTest::newRow("picture 1") << QStringLiteral("большой черный кот") << words::PictureNames[0].Text();
        QTest::newRow("picture 5") << QStringLiteral("средняя зеленая шляпа") << words::PictureNames[4].Text();
        QTest::newRow("picture 21") << QStringLiteral("маленькая зеленая лягушка")
                                    << words::PictureNames[20].Text();
        // Every accusative, as the hint says it after "перетащи": the cats
        // are animate (the accusative is the genitive), the hats and frogs
        // feminine, the keys, watermelons and bananas masculine things (the
        // accusative is the nominative).
        const std::array<const char *, words::PicturesCount> accusatives{
            "большого черного кота",   "среднего черного кота",   "маленького черного кота",
            "большую зеленую шляпу",   "среднюю зеленую шляпу",   "маленькую зеленую шляпу",
            "большой черный ключ",     "средний черный ключ",     "маленький черный ключ",
            "большой желтый ключ",     "средний желтый ключ",     "маленький желтый ключ",
            "большой зеленый арбуз",   "средний зеленый арбуз",   "маленький зеленый арбуз",
            "большой желтый банан",    "средний желтый банан",    "маленький желтый банан",
            "большую зеленую лягушку", "среднюю зеленую лягушку", "маленькую зеленую лягушку",
        };
        // The array has the size of words::PicturesCount, so one string too many does not compile.
        // One too few leaves a null pointer at the end, which becomes an empty expected text and
        // fails its row. The order is that of the pictures, big, middle and small of each thing:
        // "accusative 4" is the big hat, at index 3.
        for (size_t i = 0; i < accusatives.size(); ++i)
            QTest::addRow("accusative %d", int(i + 1))
                << QString::fromUtf8(accusatives[i]) << words::PictureAccusatives[i].Text();
        QTest::newRow("saying 1")
            << QStringLiteral("Когда мудрость войдет в сердце твое, и знание будет приятно душе твоей,  "
                              "тогда рассудительность будет оберегать тебя, разум будет охранять тебя,  "
                              "дабы спасти тебя от пути злого")
            << words::Sayings[0].Text();
        // The last saying checked is one that keeps its ё. The rule of writing е is tested for
        // picture names and accusatives, not for the sayings.
        QTest::newRow("saying 18")
            << QStringLiteral("Дай наставление мудрому, и он будет ещё мудрее; научи правдивого, и он "
                              "приумножит знание.")
            << words::Sayings[17].Text();
    }

    void texts()
    {
        QFETCH(QString, expected);
        QFETCH(QString, actual);
        // The actual value goes first, because Qt Test labels the two arguments "Actual" and
        // "Expected" in that order when they differ.
        QCOMPARE(actual, expected);
    }

    // With no translation installed, or only Qt's own Russian one (as after
    // the first error box), every text is its Russian source.
    void textsAreTheirSource()
    {
        QTranslator qtRussian;
        // The result is kept and checked at the very end, so that the pass without a translation
        // still runs on a machine where Qt's Russian file is not installed.
        const bool loaded = qtRussian.load(QStringLiteral("qtbase_ru"),
                                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        // The first pass has no translator, the second has Qt's own. That one has no texts under
        // the context of words.h, so the lookup must fall through to the source. If the file was
        // not loaded, the second pass merely repeats the first.
        for (bool withQt : {false, true}) {
            if (withQt && loaded)
                QCoreApplication::installTranslator(&qtRussian);
            for (const words::TWord &word : allWords()) {
                // The pointer is checked first because fromUtf8() turns a null pointer into an
                // empty string, and the comparison below could then pass for a text that has no
                // source.
                QVERIFY(word.Source && *word.Source);
                QCOMPARE(word.Text(), QString::fromUtf8(word.Source));
            }
        }
        // Removing a translator that was never installed just returns false, so this line needs no
        // check of loaded.
        QCoreApplication::removeTranslator(&qtRussian);
        QVERIFY2(loaded, "qtbase_ru not found (qt6-translations-l10n)");
    }

    // Screen readers name picture N by the words the voice says as item_N
    // of art/voice/phrases.txt, with е where the voice says ё.
    void pictureNamesAreThePhrases()
    {
        QFile file(QStringLiteral(TRIMBOLA_SOURCE_DIR "/art/voice/phrases.txt"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        std::map<QString, QString> spoken;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split('\t');
            // Exactly two fields are wanted here, unlike in phraseList(). A phrase line with a
            // third field is passed over, and its id is then reported as missing below.
            if (fields.size() == 2)
                spoken[QString::fromUtf8(fields[0])] = QString::fromUtf8(fields[1]);
        }
        // The loop counts to one constant and indexes lists sized by the other, so they must agree
        // before it starts.
        QCOMPARE(words::PicturesCount, ItemsInBaseCount);
        for (std::int32_t index = 1; index <= ItemsInBaseCount; ++index) {
            const QString id = QStringLiteral("item_%1").arg(index);
            // The check comes before spoken[id], since operator[] would quietly add an empty
            // phrase for an unknown id.
            QVERIFY2(spoken.count(id), qPrintable(id));
            const QString name = words::PictureNames[size_t(index - 1)].Text();
            // The phrase is copied into a new QString because replace() changes the string it is
            // called on. The ё of "чёрный" becomes е, which gives the "черный" of the screen.
            QCOMPARE(QString(spoken[id]).replace(QChar(u'ё'), QChar(u'е')), name);
            QVERIFY(!name.contains(QChar(u'ё')));
            // Picture numbers start at 1, so ItemSpokenName(1) has to give PictureNames[0].
            QCOMPARE(ItemSpokenName(index), name);
            const QString accusative = words::PictureAccusatives[size_t(index - 1)].Text();
            // The phrase file is not asked for accusatives. Here the function is held against the
            // list, and the list's own wording is checked in texts_data().
            QCOMPARE(ItemAccusativeName(index), accusative);
            QVERIFY(!accusative.contains(QChar(u'ё')));
        }
    }

    // Every text reaches the screen through Qt's translations: an installed
    // translation changes the title, the cell's and the picture's names.
    void textsAreTranslated()
    {
        TMarkingTranslator marking;
        QVERIFY(QCoreApplication::installTranslator(&marking));
        // The brackets enclose the whole text, so they show that the lookup was made with the
        // complete source. The suffix is a TWord, turned into a string at the moment of the call,
        // so a translator installed later still reaches it.
        QCOMPARE(LevelInfo(1)->TitleSuffix.Text(), QStringLiteral("[. Отсортируй предметы по цвету]"));
        QCOMPARE(ItemSpokenName(4), QStringLiteral("[большая зеленая шляпа]"));
        QCOMPARE(ItemAccusativeName(4), QStringLiteral("[большую зеленую шляпу]"));
        // The column and the row are counted from 0 in the cell and from 1 in speech, while the
        // grid number is spoken as it is: {2, 0, 1} becomes grid 2, column 1, row 2. The numbers
        // go in after the translation; with them already filled in, the lookup would not match any
        // source.
        QCOMPARE(keys::CellSpokenName({2, 0, 1}), QStringLiteral("[сетка 2, столбец 1, строка 2]"));
        // arg() fills the %1 of "[%1]" and does not look into the text it inserts, so placeholders
        // within a source, as in "сетка %1", survive for the comparison.
        for (const words::TWord &word : allWords())
            QCOMPARE(word.Text(), QStringLiteral("[%1]").arg(QString::fromUtf8(word.Source)));
        QCoreApplication::removeTranslator(&marking);
        // With the translator gone the Russian name is back, which shows that the translated
        // string was not kept anywhere.
        QCOMPARE(ItemSpokenName(4), QStringLiteral("большая зеленая шляпа"));
    }

    // The English translation, as the game embeds it, gives every text of
    // words.h in English: no Cyrillic letter, the same placeholders, and the
    // words the English voice says (art/voice/phrases_en.txt) for the tasks,
    // the praise, the call to try again, the end and every picture.
    void englishTexts()
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/i18n/trimbola_en.qm")));
        QVERIFY(QCoreApplication::installTranslator(&english));
        // A failing QVERIFY or QCOMPARE returns from the function at once. The guard takes the
        // translator out on that way too, and as it is declared after english, it runs before
        // english is destroyed.
        const auto remove = qScopeGuard([&] { QCoreApplication::removeTranslator(&english); });
        static const QRegularExpression placeholder(QStringLiteral("%\\d"));
        for (const words::TWord &word : allWords()) {
            const QString text = word.Text();
            // A text missing from the translation comes back as its Russian source, and the search
            // for Cyrillic letters finds it.
            QVERIFY2(!text.isEmpty() && !hasCyrillic(text), qPrintable(text));
            // The number of placeholders is compared, not their order, since English may need
            // another one. "сетка %1, столбец %2, строка %3" has three, so its translation must
            // have three as well.
            QCOMPARE(text.count(placeholder), QString::fromUtf8(word.Source).count(placeholder));
        }
        const std::map<QString, QString> spoken =
            phraseList(QStringLiteral(TRIMBOLA_SOURCE_DIR "/art/voice/phrases_en.txt"));
        // Equal sizes mean that both voices have the same number of ids. The ids themselves are
        // looked up below with at(), which throws for one that is missing.
        QCOMPARE(spoken.size(), phraseList(QStringLiteral(TRIMBOLA_SOURCE_DIR "/art/voice/phrases.txt")).size());
        // The text starts with a full stop and a space because it is a suffix to the window title.
        // The voice says the sentence without them, so they are put in front before comparing.
        QCOMPARE(words::TitleByColour.Text(), QStringLiteral(". ") + spoken.at(QStringLiteral("task_colour")));
        QCOMPARE(words::TitleBySize.Text(), QStringLiteral(". ") + spoken.at(QStringLiteral("task_size")));
        // The ids count from 1: HappyPhrases[0] is compared with praise_1.
        for (size_t i = 0; i < words::HappyPhrases.size(); ++i)
            QCOMPARE(words::HappyPhrases[i].Text(), spoken.at(QStringLiteral("praise_%1").arg(i + 1)));
        QCOMPARE(words::SadPhrases[0].Text(), spoken.at(QStringLiteral("tryagain")));
        QCOMPARE(words::GameCompleted.Text(), spoken.at(QStringLiteral("completed")));
        for (std::int32_t index = 1; index <= ItemsInBaseCount; ++index)
            QCOMPARE(ItemSpokenName(index), spoken.at(QStringLiteral("item_%1").arg(index)));
        QCOMPARE(words::ProgramTitle.Text(), QStringLiteral("Trimbola"));
        QCOMPARE(LevelInfo(1)->TitleSuffix.Text(), QStringLiteral(". Sort the things by colour"));
    }

    // The Russian .ts file holds every text of words.h under "Words", once,
    // and nothing else there: a text lupdate cannot see is never translated.
    // A text is its source with its disambiguation: a key's name and its
    // accusative are two texts of one source.
    void everyWordIsInTheTsFile()
    {
        const std::optional<TTsFile> ts = ReadTsFile(RussianTs);
        // The optional is empty where the file could not be read, so it has to be checked before
        // ts is used.
        QVERIFY2(ts, qPrintable(RussianTs));
        QCOMPARE(ts->SourceLanguage, QStringLiteral("ru"));
        // Only the start is compared, so both "ru" and "ru_RU" are accepted.
        QVERIFY2(ts->Language.startsWith(QStringLiteral("ru")), qPrintable(ts->Language));
        using Text = std::pair<QString, QString>; // the source, the disambiguation
        const auto shown = [](const Text &text) {
            return text.second.isEmpty() ? text.first : text.first + QStringLiteral(" (") + text.second + QLatin1Char(')');
        };
        // A multiset keeps repeated texts, so count() can tell one entry from two. In a set a
        // duplicate would vanish before the checks.
        std::multiset<Text> inFile;
        std::set<QString> designs;
        for (const TTsMessage &m : ts->Messages) {
            // Messages of other contexts are not compared one by one; just the name of their
            // context is kept for the last check.
            if (m.Context == u"Words")
                inFile.insert({m.Source, m.Comment});
            else
                designs.insert(m.Context);
        }
        std::multiset<Text> inCode;
        // A TWord without a disambiguation gives an empty string here, whether its pointer is null
        // or points to an empty text, and that equals the empty comment of a message in the file.
        for (const words::TWord &word : allWords())
            inCode.insert({QString::fromUtf8(word.Source), QString::fromUtf8(word.Disambiguation)});
        // This direction finds texts that the file lacks or holds twice. The loop after it finds
        // leftovers in the file that are no longer in words.h, and texts that words.h itself holds
        // twice.
        for (const Text &text : inCode)
            QVERIFY2(inFile.count(text) == 1, qPrintable(QStringLiteral("not once in the .ts: ") + shown(text)));
        for (const Text &text : inFile)
            QVERIFY2(inCode.count(text) == 1, qPrintable(QStringLiteral("not once in words.h: ") + shown(text)));
        // The window designs' texts, under the designs' names as uic
        // translates them.
        QCOMPARE(designs, (std::set<QString>{QStringLiteral("TAboutForm"), QStringLiteral("TCornerForm"),
                                       QStringLiteral("TForm1")}));
    }
};

// The guiless main creates a QCoreApplication, which is enough for installing translators. The
// test therefore runs without a display, but nothing in it may build a widget.
QTEST_GUILESS_MAIN(TestWords)
#include "tst_words.moc"
