// Every word the game shows or a screen reader says, in one place. Each is
// written in Russian, the language the game is written in, exactly as it is
// shown, and turned into the language in use where it is shown (Qt's
// translations: lupdate gathers them into words/trimbola_ru.ts and
// words/trimbola_en.ts under the context "Words"). With no translation
// installed a text is its Russian source, byte for byte; in English it is
// the translation of trimbola_en.ts (platform/language.h).
//
// Not here, and never translated: the catalogue's property values
// (game/catalogue.cpp), which the rules compare as data; the log's lines;
// the message of a missing picture file. The texts of the window designs
// (shell/umain.ui, about/uabout.ui) are translated as uic writes them, under
// the design's name ("TForm1", "TAboutForm"). The recorded voice
// (art/voice/phrases.txt) says the same words with ё where the screen
// writes е.
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdint>

namespace words {

// A text: its Russian source, UTF-8, as lupdate reads it.
struct TWord
{
    const char *Source;
    // Tells apart texts of the same source that a language may need to
    // write differently (lupdate's disambiguation); none for most.
    const char *Disambiguation = nullptr;
    // The text in the language in use.
    QString Text() const;
};

// --- The level's title: its number, then the task --------------------------

//: The level's title follows the level's number: "1. Отсортируй предметы по цвету".
inline constexpr TWord TitleByColour{QT_TRANSLATE_NOOP("Words", ". Отсортируй предметы по цвету")};
//: The level's title follows the level's number: "5. Отсортируй предметы по размеру".
inline constexpr TWord TitleBySize{QT_TRANSLATE_NOOP("Words", ". Отсортируй предметы по размеру")};

// --- The feedback after a full board -----------------------------------------

// The praise, one drawn at random.
inline constexpr std::array<TWord, 3> HappyPhrases{{
    //: The praise for a right sorting (1 of 3, drawn at random).
    {QT_TRANSLATE_NOOP("Words", "Правильно!")},
    //: The praise for a right sorting (2 of 3, drawn at random).
    {QT_TRANSLATE_NOOP("Words", "Молодец!")},
    //: The praise for a right sorting (3 of 3, drawn at random).
    {QT_TRANSLATE_NOOP("Words", "Верно!")},
}};
// The call to try again.
inline constexpr std::array<TWord, 1> SadPhrases{{
    //: The call to try again after a wrong sorting.
    {QT_TRANSLATE_NOOP("Words", "Неправильно, попробуй еще раз")},
}};
//: The congratulation after the last level.
inline constexpr TWord GameCompleted{QT_TRANSLATE_NOOP("Words", "Ты прошел всю игру!")};

// --- What screen readers say -------------------------------------------------

//: Screen readers: the "?" in the top-right corner, which opens the About window.
inline constexpr TWord AboutButton{QT_TRANSLATE_NOOP("Words", "О программе")};
//: Screen readers: the status line at the bottom of the window.
inline constexpr TWord StatusBarName{QT_TRANSLATE_NOOP("Words", "Строка состояния")};
//: Screen readers: the panel that shows the praise or the call to try again.
inline constexpr TWord FeedbackPanelName{QT_TRANSLATE_NOOP("Words", "Оценка")};
//: Screen readers: the picture beside the praise.
inline constexpr TWord HappyPictureName{QT_TRANSLATE_NOOP("Words", "Весёлый ноутбук машет руками")};
//: Screen readers: the picture beside the call to try again.
inline constexpr TWord SadPictureName{QT_TRANSLATE_NOOP("Words", "Озадаченный ноутбук чешет голову")};
//: The speaker button's tip and name while the sound is on; Ctrl+M turns it off.
inline constexpr TWord SoundOn{QT_TRANSLATE_NOOP("Words", "Звук: вкл. (Ctrl+M)")};
//: The speaker button's tip and name while the sound is off; Ctrl+M turns it on.
inline constexpr TWord SoundOff{QT_TRANSLATE_NOOP("Words", "Звук: выкл. (Ctrl+M)")};
//: The tip and name of the button under the speaker that says the level's task again.
inline constexpr TWord RepeatTask{QT_TRANSLATE_NOOP("Words", "Повторить задание")};
//: Screen readers: a picture in a grid it does not belong to, during the call to try again.
inline constexpr TWord WrongGrid{QT_TRANSLATE_NOOP("Words", "не в той сетке")};
//: Screen readers: the keyboard's cursor cell: the grid, the column and the row, counted from 1.
inline constexpr TWord CellName{QT_TRANSLATE_NOOP("Words", "сетка %1, столбец %2, строка %3")};
//: Screen readers: the move the help shows a child who is stuck: the picture's name in the accusative and the grid, counted from 1.
inline constexpr TWord HintSpoken{QT_TRANSLATE_NOOP("Words", "Подсказка: перетащи %1 в сетку %2")};
//: Screen readers: a whole grid that the switch scan highlights, counted from 1.
inline constexpr TWord GridName{QT_TRANSLATE_NOOP("Words", "сетка %1")};
//: Screen readers: the switch scan's way back for a held picture, to its place in the row.
inline constexpr TWord PutBackName{QT_TRANSLATE_NOOP("Words", "положить обратно")};

// The name of each of the 21 pictures, as screen readers say it: entry 0 is
// picture 1 of the catalogue. The recorded voice says picture N as item_N of
// art/voice/phrases.txt.
inline constexpr std::int32_t PicturesCount = 21;
inline constexpr std::array<TWord, PicturesCount> PictureNames{{
    //: item_1: the picture cat_100_black.png
    {QT_TRANSLATE_NOOP("Words", "большой черный кот")},
    //: item_2: the picture cat_60_black.png
    {QT_TRANSLATE_NOOP("Words", "средний черный кот")},
    //: item_3: the picture cat_40_black.png
    {QT_TRANSLATE_NOOP("Words", "маленький черный кот")},
    //: item_4: the picture hat_100_green.png
    {QT_TRANSLATE_NOOP("Words", "большая зеленая шляпа")},
    //: item_5: the picture hat_60_green.png
    {QT_TRANSLATE_NOOP("Words", "средняя зеленая шляпа")},
    //: item_6: the picture hat_40_green.png
    {QT_TRANSLATE_NOOP("Words", "маленькая зеленая шляпа")},
    //: item_7: the picture key_100_black.png
    {QT_TRANSLATE_NOOP("Words", "большой черный ключ")},
    //: item_8: the picture key_60_black.png
    {QT_TRANSLATE_NOOP("Words", "средний черный ключ")},
    //: item_9: the picture key_40_black.png
    {QT_TRANSLATE_NOOP("Words", "маленький черный ключ")},
    //: item_10: the picture key_100_yellow.png
    {QT_TRANSLATE_NOOP("Words", "большой желтый ключ")},
    //: item_11: the picture key_60_yellow.png
    {QT_TRANSLATE_NOOP("Words", "средний желтый ключ")},
    //: item_12: the picture key_40_yellow.png
    {QT_TRANSLATE_NOOP("Words", "маленький желтый ключ")},
    //: item_13: the picture watermelon_100_green.png
    {QT_TRANSLATE_NOOP("Words", "большой зеленый арбуз")},
    //: item_14: the picture watermelon_60_green.png
    {QT_TRANSLATE_NOOP("Words", "средний зеленый арбуз")},
    //: item_15: the picture watermelon_40_green.png
    {QT_TRANSLATE_NOOP("Words", "маленький зеленый арбуз")},
    //: item_16: the picture banana_100.png
    {QT_TRANSLATE_NOOP("Words", "большой желтый банан")},
    //: item_17: the picture banana_60.png
    {QT_TRANSLATE_NOOP("Words", "средний желтый банан")},
    //: item_18: the picture banana_40.png
    {QT_TRANSLATE_NOOP("Words", "маленький желтый банан")},
    //: item_19: the picture frog_100_green.png
    {QT_TRANSLATE_NOOP("Words", "большая зеленая лягушка")},
    //: item_20: the picture frog_60_green.png
    {QT_TRANSLATE_NOOP("Words", "средняя зеленая лягушка")},
    //: item_21: the picture frog_40_green.png
    {QT_TRANSLATE_NOOP("Words", "маленькая зеленая лягушка")},
}};

// The same names in the accusative, as the help's hint says them after
// "перетащи" ("перетащи большого черного кота в сетку 1"): entry 0 is
// picture 1 of the catalogue. Each is told apart from its name above,
// which it equals for the keys, the watermelons and the bananas.
inline constexpr std::array<TWord, PicturesCount> PictureAccusatives{{
    //: The hint's "перетащи ...": item_1, the picture cat_100_black.png, in the accusative.
    QT_TRANSLATE_NOOP3("Words", "большого черного кота", "accusative"),
    //: The hint's "перетащи ...": item_2, the picture cat_60_black.png, in the accusative.
    QT_TRANSLATE_NOOP3("Words", "среднего черного кота", "accusative"),
    //: The hint's "перетащи ...": item_3, the picture cat_40_black.png, in the accusative.
    QT_TRANSLATE_NOOP3("Words", "маленького черного кота", "accusative"),
    //: The hint's "перетащи ...": item_4, the picture hat_100_green.png, in the accusative.
    QT_TRANSLATE_NOOP3("Words", "большую зеленую шляпу", "accusative"),
    //: The hint's "перетащи ...": item_5, the picture hat_60_green.png, in the accusative.
    QT_TRANSLATE_NOOP3("Words", "среднюю зеленую шляпу", "accusative"),
    //: The hint's "перетащи ...": item_6, the picture hat_40_green.png, in the accusative.
    QT_TRANSLATE_NOOP3("Words", "маленькую зеленую шляпу", "accusative"),
    //: The hint's "перетащи ...": item_7, the picture key_100_black.png, in the accusative.
    QT_TRANSLATE_NOOP3("Words", "большой черный ключ", "accusative"),
    //: The hint's "перетащи ...": item_8, the picture key_60_black.png, in the accusative.
    QT_TRANSLATE_NOOP3("Words", "средний черный ключ", "accusative"),
    //: The hint's "перетащи ...": item_9, the picture key_40_black.png, in the accusative.
    QT_TRANSLATE_NOOP3("Words", "маленький черный ключ", "accusative"),
    //: The hint's "перетащи ...": item_10, the picture key_100_yellow.png, in the accusative.
    QT_TRANSLATE_NOOP3("Words", "большой желтый ключ", "accusative"),
    //: The hint's "перетащи ...": item_11, the picture key_60_yellow.png, in the accusative.
    QT_TRANSLATE_NOOP3("Words", "средний желтый ключ", "accusative"),
    //: The hint's "перетащи ...": item_12, the picture key_40_yellow.png, in the accusative.
    QT_TRANSLATE_NOOP3("Words", "маленький желтый ключ", "accusative"),
    //: The hint's "перетащи ...": item_13, the picture watermelon_100_green.png, in the accusative.
    QT_TRANSLATE_NOOP3("Words", "большой зеленый арбуз", "accusative"),
    //: The hint's "перетащи ...": item_14, the picture watermelon_60_green.png, in the accusative.
    QT_TRANSLATE_NOOP3("Words", "средний зеленый арбуз", "accusative"),
    //: The hint's "перетащи ...": item_15, the picture watermelon_40_green.png, in the accusative.
    QT_TRANSLATE_NOOP3("Words", "маленький зеленый арбуз", "accusative"),
    //: The hint's "перетащи ...": item_16, the picture banana_100.png, in the accusative.
    QT_TRANSLATE_NOOP3("Words", "большой желтый банан", "accusative"),
    //: The hint's "перетащи ...": item_17, the picture banana_60.png, in the accusative.
    QT_TRANSLATE_NOOP3("Words", "средний желтый банан", "accusative"),
    //: The hint's "перетащи ...": item_18, the picture banana_40.png, in the accusative.
    QT_TRANSLATE_NOOP3("Words", "маленький желтый банан", "accusative"),
    //: The hint's "перетащи ...": item_19, the picture frog_100_green.png, in the accusative.
    QT_TRANSLATE_NOOP3("Words", "большую зеленую лягушку", "accusative"),
    //: The hint's "перетащи ...": item_20, the picture frog_60_green.png, in the accusative.
    QT_TRANSLATE_NOOP3("Words", "среднюю зеленую лягушку", "accusative"),
    //: The hint's "перетащи ...": item_21, the picture frog_40_green.png, in the accusative.
    QT_TRANSLATE_NOOP3("Words", "маленькую зеленую лягушку", "accusative"),
}};

// --- The grown-ups' corner ---------------------------------------------------

//: The title of the question that lets only a reader into the grown-ups' corner.
inline constexpr TWord AdultQuestionTitle{QT_TRANSLATE_NOOP("Words", "Вопрос для взрослых")};
//: The question before the grown-ups' corner: the digit to press, written as a word ("Нажмите цифру: семь").
inline constexpr TWord AdultQuestion{QT_TRANSLATE_NOOP("Words", "Нажмите цифру: %1")};
// The digits 1 to 9 as words, for the question: entry 0 is 1.
inline constexpr std::array<TWord, 9> DigitWords{{
    //: The digit 1 as a word, in "Нажмите цифру: один".
    {QT_TRANSLATE_NOOP("Words", "один")},
    //: The digit 2 as a word.
    {QT_TRANSLATE_NOOP("Words", "два")},
    //: The digit 3 as a word.
    {QT_TRANSLATE_NOOP("Words", "три")},
    //: The digit 4 as a word.
    {QT_TRANSLATE_NOOP("Words", "четыре")},
    //: The digit 5 as a word.
    {QT_TRANSLATE_NOOP("Words", "пять")},
    //: The digit 6 as a word.
    {QT_TRANSLATE_NOOP("Words", "шесть")},
    //: The digit 7 as a word.
    {QT_TRANSLATE_NOOP("Words", "семь")},
    //: The digit 8 as a word.
    {QT_TRANSLATE_NOOP("Words", "восемь")},
    //: The digit 9 as a word.
    {QT_TRANSLATE_NOOP("Words", "девять")},
}};
//: Screen readers and tip: the control in a corner of the full screen that shows the game in a window again (as F11 does).
inline constexpr TWord LeaveFullScreen{QT_TRANSLATE_NOOP("Words", "Выйти из полноэкранного режима (F11)")};

// --- The About window --------------------------------------------------------

//: Screen readers: the About window's "<" button.
inline constexpr TWord PreviousSaying{QT_TRANSLATE_NOOP("Words", "Предыдущая мысль")};
//: Screen readers: the About window's ">" button.
inline constexpr TWord NextSaying{QT_TRANSLATE_NOOP("Words", "Следующая мысль")};
//: Screen readers: the About window's box that shows the sayings.
inline constexpr TWord SayingsName{QT_TRANSLATE_NOOP("Words", "Мудрые мысли")};

// The sayings, shown one at a time.
inline constexpr std::int32_t SayingsCount = 34;
inline constexpr std::array<TWord, SayingsCount> Sayings{{
    //: A saying of the About window (1 of 34).
    {QT_TRANSLATE_NOOP("Words", "Когда мудрость войдет в сердце твое, и знание будет приятно душе твоей,  тогда рассудительность будет оберегать тебя, разум будет охранять тебя,  дабы спасти тебя от пути злого")},
    //: A saying of the About window (2 of 34).
    {QT_TRANSLATE_NOOP("Words", "Мудр ли и разумен кто из вас, докажи это на самом деле добрым поведением с мудрою кротостью. Но если в вашем сердце вы имеете горькую зависть и сварливость, то не хвалитесь и не лгите на истину.")},
    //: A saying of the About window (3 of 34).
    {QT_TRANSLATE_NOOP("Words", "Мудрость, сходящая свыше, во-первых, чиста, потом мирна, скромна, послушлива, полна милосердия и добрых плодов, беспристрастна и нелицемерна.")},
    //: A saying of the About window (4 of 34).
    {QT_TRANSLATE_NOOP("Words", "Мудрость разумного – знание пути своего, глупость же безрассудных – заблуждение.")},
    //: A saying of the About window (5 of 34).
    {QT_TRANSLATE_NOOP("Words", "И увидел я, что преимущество мудрости перед глупостью такое же, как преимущество света перед тьмою")},
    //: A saying of the About window (6 of 34).
    {QT_TRANSLATE_NOOP("Words", "Мудрый сердцем принимает заповеди, а глупый устами преткнётся.")},
    //: A saying of the About window (7 of 34).
    {QT_TRANSLATE_NOOP("Words", "Если кто желает большой опытности, мудрость знает давнопрошедшее и угадывает будущее, знает тонкости слов и разрешение загадок, предузнает знамения и чудеса и последствия лет и времен.")},
    //: A saying of the About window (8 of 34).
    {QT_TRANSLATE_NOOP("Words", "Презирающий мудрость и наставление несчастен, и надежда их суетна, и труды бесплодны, и дела их непотребны.")},
    //: A saying of the About window (9 of 34).
    {QT_TRANSLATE_NOOP("Words", "Приобретай мудрость, приобретай разум; не забывай этого, и не уклоняйся от слов уст моих. Не оставляй её, и она будет охранять тебя; люби её, и она будет оберегать тебя. Главное – мудрость: приобретай мудрость, и всем имением твоим приобретай разум.")},
    //: A saying of the About window (10 of 34).
    {QT_TRANSLATE_NOOP("Words", "Мудрость лучше жемчуга, и ничто из желаемого не сравнится с нею.")},
    //: A saying of the About window (11 of 34).
    {QT_TRANSLATE_NOOP("Words", "Придёт гордость, придёт и посрамление; но со смиренными – мудрость.")},
    //: A saying of the About window (12 of 34).
    {QT_TRANSLATE_NOOP("Words", "Человек, любящий мудрость, радует отца своего; а кто знается с блудницами, тот расточает имение.")},
    //: A saying of the About window (13 of 34).
    {QT_TRANSLATE_NOOP("Words", "Мудрость человека просветляет лице его, и суровость лица его изменяется.")},
    //: A saying of the About window (14 of 34).
    {QT_TRANSLATE_NOOP("Words", "Когда мудрость войдет в сердце твоё, и знание будет приятно душе твоей, тогда рассудительность будет оберегать тебя, разум будет охранять тебя")},
    //: A saying of the About window (15 of 34).
    {QT_TRANSLATE_NOOP("Words", "Послушает мудрый – и умножит познания, и разумный найдет мудрые советы; чтобы разуметь притчу и замысловатую речь, слова мудрецов и загадки их.")},
    //: A saying of the About window (16 of 34).
    {QT_TRANSLATE_NOOP("Words", "Внимай мудрости, и приклони ухо твоё к разуму, чтобы соблюсти рассудительность и чтобы уста твои сохранили знание.")},
    //: A saying of the About window (17 of 34).
    {QT_TRANSLATE_NOOP("Words", "Лучше знание, нежели отборное золото; потому что мудрость лучше жемчуга, и ничто из желаемого не сравнится с нею.")},
    //: A saying of the About window (18 of 34).
    {QT_TRANSLATE_NOOP("Words", "Дай наставление мудрому, и он будет ещё мудрее; научи правдивого, и он приумножит знание.")},
    //: A saying of the About window (19 of 34).
    {QT_TRANSLATE_NOOP("Words", "Мудрые сберегают знание, но уста глупого – близкая погибель.")},
    //: A saying of the About window (20 of 34).
    {QT_TRANSLATE_NOOP("Words", "Уста мудрых распространяют знание")},
    //: A saying of the About window (21 of 34).
    {QT_TRANSLATE_NOOP("Words", "Сердце мудрого делает язык его мудрым и умножает знание в устах его.")},
    //: A saying of the About window (22 of 34).
    {QT_TRANSLATE_NOOP("Words", "Сердце разумного приобретает знание, и ухо мудрых ищет знания.")},
    //: A saying of the About window (23 of 34).
    {QT_TRANSLATE_NOOP("Words", "И не есть мудрость знание худого.")},
    //: A saying of the About window (24 of 34).
    {QT_TRANSLATE_NOOP("Words", "Знание мудрого увеличивается подобно наводнению, и совет его,- как источник жизни.")},
    //: A saying of the About window (25 of 34).
    {QT_TRANSLATE_NOOP("Words", "Познал я, что нет для них ничего лучшего, как веселиться и делать доброе в жизни своей.")},
    //: A saying of the About window (26 of 34).
    {QT_TRANSLATE_NOOP("Words", "Ищите добра, а не зла, чтобы вам остаться в живых")},
    //: A saying of the About window (27 of 34).
    {QT_TRANSLATE_NOOP("Words", "Всякое дерево доброе приносит и плоды добрые, а худое дерево приносит и плоды худые: не может дерево доброе приносить плоды худые, ни дерево худое приносить плоды добрые Всякое дерево, не приносящее плода доброго, срубают и бросают в огонь. Итак по плодам их узнаете их.")},
    //: A saying of the About window (28 of 34).
    {QT_TRANSLATE_NOOP("Words", "Добрый человек из доброго сокровища выносит доброе, а злой человек из злого сокровища выносит злое.")},
    //: A saying of the About window (29 of 34).
    {QT_TRANSLATE_NOOP("Words", "И как хотите, чтобы с вами поступали люди, так и вы поступайте с ними.")},
    //: A saying of the About window (30 of 34).
    {QT_TRANSLATE_NOOP("Words", "Делай добро благочестивому, и получишь воздаяние, и если не от него, то от Всевышнего.")},
    //: A saying of the About window (31 of 34).
    {QT_TRANSLATE_NOOP("Words", "Кто за добро воздает злом, от дома того не отойдет зло.")},
    //: A saying of the About window (32 of 34).
    {QT_TRANSLATE_NOOP("Words", "Коварное сердце не найдет добра, и лукавый язык попадет в беду")},
    //: A saying of the About window (33 of 34).
    {QT_TRANSLATE_NOOP("Words", "Кто стремится к добру, тот ищет благоволения; а кто ищет зла, к тому оно и приходит.")},
    //: A saying of the About window (34 of 34).
    {QT_TRANSLATE_NOOP("Words", "Мудрые наследуют славу, а глупые - бесславие.")},
}};

// --- The error boxes ---------------------------------------------------------

//: The title of the message and error boxes: the game's name.
inline constexpr TWord ProgramTitle{QT_TRANSLATE_NOOP("Words", "Тримбола")};
//: The error box's button that closes the box and goes on playing.
inline constexpr TWord ErrorBoxGoOn{QT_TRANSLATE_NOOP("Words", "Продолжить")};
//: The error box's button that ends the game at once.
inline constexpr TWord ErrorBoxEnd{QT_TRANSLATE_NOOP("Words", "Завершить")};
//: Follows the error's own text in the error box, after an empty line; names both buttons.
inline constexpr TWord ErrorBoxAdvice{QT_TRANSLATE_NOOP(
    "Words",
    "\n\nНажмите «Продолжить», чтобы не обращать внимания на ошибку и продолжить работу. "
    "Нажмите «Завершить», чтобы сразу закрыть программу.")};
//: The error box's text for a fault that has no words of its own.
inline constexpr TWord UnknownError{QT_TRANSLATE_NOOP("Words", "Неизвестная ошибка")};
//: A picture that is already on the board was asked for again; %1 is its number.
inline constexpr TWord ItemAlreadyDealt{QT_TRANSLATE_NOOP("Words", "Объект %1 уже размещен")};
//: A picture file could not be read; %1 is the file, %2 the cause.
inline constexpr TWord CannotLoadPicture{
    QT_TRANSLATE_NOOP("Words", "Не удалось загрузить картинку \"%1\": %2")};
// The steps of writing the log file; the file and the system's cause follow.
//: Writing the log: the file could not be made. The file and the cause follow.
inline constexpr TWord CannotCreateFile{QT_TRANSLATE_NOOP("Words", "Не удалось создать файл")};
//: Writing the log: the file could not be opened to add to it. The file and the cause follow.
inline constexpr TWord CannotAppendFile{
    QT_TRANSLATE_NOOP("Words", "Не удалось открыть для дописывания файл")};
//: Writing the log: a write failed. The file and the cause follow.
inline constexpr TWord CannotWriteFile{QT_TRANSLATE_NOOP("Words", "Не удалось записать в файл")};
//: Writing the log: the file could not be closed. The file and the cause follow.
inline constexpr TWord CannotCloseFile{QT_TRANSLATE_NOOP("Words", "Не удалось закрыть файл")};

// --- The record of how the child did, and its page «Успехи» ---------------

//: The grown-ups' corner: the title of the page that shows how the child did.
inline constexpr TWord ProgressTitle{QT_TRANSLATE_NOOP("Words", "Успехи")};
//: The page «Успехи»: the button that writes every recorded verdict to a CSV file the grown-up picks.
inline constexpr TWord ProgressSaveCsv{QT_TRANSLATE_NOOP("Words", "Сохранить в CSV…")};
//: The page «Успехи»: the button that deletes the record, after a question.
inline constexpr TWord ProgressClear{QT_TRANSLATE_NOOP("Words", "Очистить…")};
//: The page «Успехи»: the title of the file window that picks the CSV file.
inline constexpr TWord ProgressSaveCsvTitle{QT_TRANSLATE_NOOP("Words", "Сохранить успехи в CSV")};
//: The page «Успехи»: the file window's filter; keep "(*.csv)".
inline constexpr TWord ProgressCsvFilter{QT_TRANSLATE_NOOP("Words", "Файлы CSV (*.csv)")};
//: The page «Успехи»: the name the file window offers for the CSV file.
inline constexpr TWord ProgressCsvName{QT_TRANSLATE_NOOP("Words", "успехи.csv")};
//: The page «Успехи»: the CSV file has been written; %1 is the file.
inline constexpr TWord ProgressCsvSaved{QT_TRANSLATE_NOOP("Words", "Сохранено в «%1».")};
//: The page «Успехи»: the question before the record is deleted.
inline constexpr TWord ProgressClearQuestion{
    QT_TRANSLATE_NOOP("Words", "Удалить все записанные успехи? Этого нельзя отменить.")};
//: The page «Успехи»: the record has been deleted.
inline constexpr TWord ProgressCleared{QT_TRANSLATE_NOOP("Words", "Успехи удалены.")};
//: The page «Успехи»: what the chart and the table cover; %1 is the number of days, 7.
inline constexpr TWord ProgressLastDays{QT_TRANSLATE_NOOP("Words", "За последние %1 дней")};
//: The page «Успехи»: nothing recorded in the days shown.
inline constexpr TWord ProgressNothingYet{QT_TRANSLATE_NOOP("Words", "За эти дни ничего не записано.")};
//: The page «Успехи»: the chart's bars and the table's column of passes at the first try.
inline constexpr TWord ProgressFirstTry{QT_TRANSLATE_NOOP("Words", "Правильно с первой попытки")};
//: The page «Успехи»: the chart's bars and the table's column of tries (verdicts).
inline constexpr TWord ProgressTries{QT_TRANSLATE_NOOP("Words", "Попыток")};
//: The page «Успехи»: the table's column of right sortings.
inline constexpr TWord ProgressPasses{QT_TRANSLATE_NOOP("Words", "Правильно")};
//: The page «Успехи»: the chart's axis and the table's column of the level.
inline constexpr TWord ProgressLevel{QT_TRANSLATE_NOOP("Words", "Уровень")};
//: The page «Успехи»: the table's column of the day.
inline constexpr TWord ProgressDay{QT_TRANSLATE_NOOP("Words", "День")};
//: Screen readers: the page «Успехи»'s chart.
inline constexpr TWord ProgressChartName{QT_TRANSLATE_NOOP("Words", "Диаграмма успехов по уровням")};
//: Screen readers: the page «Успехи»'s table.
inline constexpr TWord ProgressTableName{QT_TRANSLATE_NOOP("Words", "Таблица успехов по дням и уровням")};
//: The page «Успехи» when the program's record module is missing beside the program.
inline constexpr TWord ProgressUnavailable{QT_TRANSLATE_NOOP("Words", "Успехи не записываются: модуль записи не найден рядом с программой.")};
// What is wrong with the record, for a grown-up; the game plays on.
//: The record: its folder cannot be made or written; %1 is the folder.
inline constexpr TWord RecordFolderNotWritable{QT_TRANSLATE_NOOP(
    "Words", "Успехи не записываются: в папку «%1» нельзя записать файл.")};
//: The record: another program (a second game, perhaps) holds the database; %1 is the file.
inline constexpr TWord RecordBusy{QT_TRANSLATE_NOOP(
    "Words", "Успехи пока не записаны: файл «%1» занят другой программой, например второй запущенной игрой. Они будут записаны позже.")};
//: The record: the disk is full.
inline constexpr TWord RecordDiskFull{QT_TRANSLATE_NOOP(
    "Words", "Успехи пока не записаны: на диске нет места. Они будут записаны, когда место появится.")};
//: The record: the file was damaged or not a database and was put aside; %1 is its new name.
inline constexpr TWord RecordDamaged{QT_TRANSLATE_NOOP(
    "Words", "Файл успехов был повреждён или не был базой данных. Он сохранён как «%1», успехи записываются в новый файл.")};
//: The record: the file was written by a newer version of the game; %1 is the file.
inline constexpr TWord RecordNewerVersion{QT_TRANSLATE_NOOP(
    "Words", "Успехи не записываются: файл «%1» записан более новой версией игры.")};
//: The record: Qt's SQLite driver is not installed.
inline constexpr TWord RecordNoDriver{QT_TRANSLATE_NOOP(
    "Words", "Успехи не записываются: не установлен драйвер SQLite для Qt (пакет libqt6sql6-sqlite).")};
//: The record: any other fault; %1 is the database's own message.
inline constexpr TWord RecordFailed{QT_TRANSLATE_NOOP("Words", "Успехи не записываются: %1")};
//: The record: a CSV file could not be written; %1 is the file, %2 the cause.
inline constexpr TWord RecordCsvFailed{QT_TRANSLATE_NOOP("Words", "Не удалось записать файл «%1»: %2")};

} // namespace words
