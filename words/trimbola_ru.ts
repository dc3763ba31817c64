<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="ru">
<context>
    <name>TAboutForm</name>
    <message>
        <source>О программе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Тренажер &quot;Тримбола&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Программа: команда проекта Тримбола</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Графика: художники проекта Тримбола</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2016-2021 гг.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>https://edu.kde.org</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>https://ru.wikipedia.org</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Мудрые мысли</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCornerForm</name>
    <message>
        <source>Для взрослых</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Игра</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Начинать с уровня</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>с того, где остановились</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Уровни</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>все</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>только цвет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>только размер</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пауза после ответа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10 с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Помощь, если ребёнок ничего не делает</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>выключена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>через 10 с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>через 15 с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>через 30 с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показывать ход: картинка сама плывёт в клетку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сначала игра ещё раз говорит задание, потом показывает ход, не больше трёх раз за уровень. Любое касание, движение мыши или клавиша прерывает помощь.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кнопки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Управление кнопками</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>выключено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>одна кнопка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>две кнопки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шаг сканирования</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не считать повторное нажатие</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выбирать клетку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кнопка 1: пробел, клавиша 1 или левая кнопка мыши. Кнопка 2: Enter, клавиша 2 или правая кнопка мыши. С одной кнопкой выбор сам переходит с картинки на картинку, с двумя кнопка 1 переводит его, а кнопка 2 выбирает.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Звук</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Звуки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Голос</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Экран</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Во весь экран</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Режим киоска</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В режиме киоска игра идёт во весь экран, и ребёнок не может её закрыть: закончить игру можно только здесь.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выйти из игры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>как в системе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Успехи</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Тримбола</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label1</source>
        <extracomment>Not shown: the level&apos;s title replaces it. Keep it as it is.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:/feedback/happy.png</source>
        <extracomment>Not a word: the picture&apos;s resource. Keep it as it is.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:/feedback/sad.png</source>
        <extracomment>Not a word: the picture&apos;s resource. Keep it as it is.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Segoe UI</source>
        <extracomment>Not a word: the font asked for. Keep it as it is.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo1</source>
        <extracomment>Not shown: the feedback&apos;s phrase replaces it. Keep it as it is.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Words</name>
    <message>
        <source>. Отсортируй предметы по цвету</source>
        <extracomment>The level&apos;s title follows the level&apos;s number: &quot;1. Отсортируй предметы по цвету&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Отсортируй предметы по размеру</source>
        <extracomment>The level&apos;s title follows the level&apos;s number: &quot;5. Отсортируй предметы по размеру&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Правильно!</source>
        <extracomment>The praise for a right sorting (1 of 3, drawn at random).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Молодец!</source>
        <extracomment>The praise for a right sorting (2 of 3, drawn at random).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Верно!</source>
        <extracomment>The praise for a right sorting (3 of 3, drawn at random).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неправильно, попробуй еще раз</source>
        <extracomment>The call to try again after a wrong sorting.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ты прошел всю игру!</source>
        <extracomment>The congratulation after the last level.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>О программе</source>
        <extracomment>Screen readers: the &quot;?&quot; in the top-right corner, which opens the About window.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строка состояния</source>
        <extracomment>Screen readers: the status line at the bottom of the window.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Оценка</source>
        <extracomment>Screen readers: the panel that shows the praise or the call to try again.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Весёлый ноутбук машет руками</source>
        <extracomment>Screen readers: the picture beside the praise.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Озадаченный ноутбук чешет голову</source>
        <extracomment>Screen readers: the picture beside the call to try again.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Звук: вкл. (Ctrl+M)</source>
        <extracomment>The speaker button&apos;s tip and name while the sound is on; Ctrl+M turns it off.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Звук: выкл. (Ctrl+M)</source>
        <extracomment>The speaker button&apos;s tip and name while the sound is off; Ctrl+M turns it on.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не в той сетке</source>
        <extracomment>Screen readers: a picture in a grid it does not belong to, during the call to try again.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сетка %1, столбец %2, строка %3</source>
        <extracomment>Screen readers: the keyboard&apos;s cursor cell: the grid, the column and the row, counted from 1.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подсказка: перетащи %1 в сетку %2</source>
        <extracomment>Screen readers: the move the help shows a child who is stuck: the picture&apos;s name in the accusative and the grid, counted from 1.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>большой черный кот</source>
        <extracomment>item_1: the picture cat_100_black.png</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>средний черный кот</source>
        <extracomment>item_2: the picture cat_60_black.png</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>маленький черный кот</source>
        <extracomment>item_3: the picture cat_40_black.png</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>большая зеленая шляпа</source>
        <extracomment>item_4: the picture hat_100_green.png</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>средняя зеленая шляпа</source>
        <extracomment>item_5: the picture hat_60_green.png</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>маленькая зеленая шляпа</source>
        <extracomment>item_6: the picture hat_40_green.png</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>большой черный ключ</source>
        <extracomment>item_7: the picture key_100_black.png</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>средний черный ключ</source>
        <extracomment>item_8: the picture key_60_black.png</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>маленький черный ключ</source>
        <extracomment>item_9: the picture key_40_black.png</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>большой желтый ключ</source>
        <extracomment>item_10: the picture key_100_yellow.png</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>средний желтый ключ</source>
        <extracomment>item_11: the picture key_60_yellow.png</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>маленький желтый ключ</source>
        <extracomment>item_12: the picture key_40_yellow.png</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>большой зеленый арбуз</source>
        <extracomment>item_13: the picture watermelon_100_green.png</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>средний зеленый арбуз</source>
        <extracomment>item_14: the picture watermelon_60_green.png</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>маленький зеленый арбуз</source>
        <extracomment>item_15: the picture watermelon_40_green.png</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>большой желтый банан</source>
        <extracomment>item_16: the picture banana_100.png</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>средний желтый банан</source>
        <extracomment>item_17: the picture banana_60.png</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>маленький желтый банан</source>
        <extracomment>item_18: the picture banana_40.png</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>большая зеленая лягушка</source>
        <extracomment>item_19: the picture frog_100_green.png</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>средняя зеленая лягушка</source>
        <extracomment>item_20: the picture frog_60_green.png</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>маленькая зеленая лягушка</source>
        <extracomment>item_21: the picture frog_40_green.png</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Предыдущая мысль</source>
        <extracomment>Screen readers: the About window&apos;s &quot;&lt;&quot; button.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Следующая мысль</source>
        <extracomment>Screen readers: the About window&apos;s &quot;&gt;&quot; button.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Мудрые мысли</source>
        <extracomment>Screen readers: the About window&apos;s box that shows the sayings.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Когда мудрость войдет в сердце твое, и знание будет приятно душе твоей,  тогда рассудительность будет оберегать тебя, разум будет охранять тебя,  дабы спасти тебя от пути злого</source>
        <extracomment>A saying of the About window (1 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Мудр ли и разумен кто из вас, докажи это на самом деле добрым поведением с мудрою кротостью. Но если в вашем сердце вы имеете горькую зависть и сварливость, то не хвалитесь и не лгите на истину.</source>
        <extracomment>A saying of the About window (2 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Мудрость, сходящая свыше, во-первых, чиста, потом мирна, скромна, послушлива, полна милосердия и добрых плодов, беспристрастна и нелицемерна.</source>
        <extracomment>A saying of the About window (3 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Мудрость разумного – знание пути своего, глупость же безрассудных – заблуждение.</source>
        <extracomment>A saying of the About window (4 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>И увидел я, что преимущество мудрости перед глупостью такое же, как преимущество света перед тьмою</source>
        <extracomment>A saying of the About window (5 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Мудрый сердцем принимает заповеди, а глупый устами преткнётся.</source>
        <extracomment>A saying of the About window (6 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Если кто желает большой опытности, мудрость знает давнопрошедшее и угадывает будущее, знает тонкости слов и разрешение загадок, предузнает знамения и чудеса и последствия лет и времен.</source>
        <extracomment>A saying of the About window (7 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Презирающий мудрость и наставление несчастен, и надежда их суетна, и труды бесплодны, и дела их непотребны.</source>
        <extracomment>A saying of the About window (8 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Приобретай мудрость, приобретай разум; не забывай этого, и не уклоняйся от слов уст моих. Не оставляй её, и она будет охранять тебя; люби её, и она будет оберегать тебя. Главное – мудрость: приобретай мудрость, и всем имением твоим приобретай разум.</source>
        <extracomment>A saying of the About window (9 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Мудрость лучше жемчуга, и ничто из желаемого не сравнится с нею.</source>
        <extracomment>A saying of the About window (10 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Придёт гордость, придёт и посрамление; но со смиренными – мудрость.</source>
        <extracomment>A saying of the About window (11 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Человек, любящий мудрость, радует отца своего; а кто знается с блудницами, тот расточает имение.</source>
        <extracomment>A saying of the About window (12 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Мудрость человека просветляет лице его, и суровость лица его изменяется.</source>
        <extracomment>A saying of the About window (13 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Когда мудрость войдет в сердце твоё, и знание будет приятно душе твоей, тогда рассудительность будет оберегать тебя, разум будет охранять тебя</source>
        <extracomment>A saying of the About window (14 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Послушает мудрый – и умножит познания, и разумный найдет мудрые советы; чтобы разуметь притчу и замысловатую речь, слова мудрецов и загадки их.</source>
        <extracomment>A saying of the About window (15 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Внимай мудрости, и приклони ухо твоё к разуму, чтобы соблюсти рассудительность и чтобы уста твои сохранили знание.</source>
        <extracomment>A saying of the About window (16 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Лучше знание, нежели отборное золото; потому что мудрость лучше жемчуга, и ничто из желаемого не сравнится с нею.</source>
        <extracomment>A saying of the About window (17 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дай наставление мудрому, и он будет ещё мудрее; научи правдивого, и он приумножит знание.</source>
        <extracomment>A saying of the About window (18 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Мудрые сберегают знание, но уста глупого – близкая погибель.</source>
        <extracomment>A saying of the About window (19 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Уста мудрых распространяют знание</source>
        <extracomment>A saying of the About window (20 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сердце мудрого делает язык его мудрым и умножает знание в устах его.</source>
        <extracomment>A saying of the About window (21 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сердце разумного приобретает знание, и ухо мудрых ищет знания.</source>
        <extracomment>A saying of the About window (22 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>И не есть мудрость знание худого.</source>
        <extracomment>A saying of the About window (23 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Знание мудрого увеличивается подобно наводнению, и совет его,- как источник жизни.</source>
        <extracomment>A saying of the About window (24 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Познал я, что нет для них ничего лучшего, как веселиться и делать доброе в жизни своей.</source>
        <extracomment>A saying of the About window (25 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ищите добра, а не зла, чтобы вам остаться в живых</source>
        <extracomment>A saying of the About window (26 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Всякое дерево доброе приносит и плоды добрые, а худое дерево приносит и плоды худые: не может дерево доброе приносить плоды худые, ни дерево худое приносить плоды добрые Всякое дерево, не приносящее плода доброго, срубают и бросают в огонь. Итак по плодам их узнаете их.</source>
        <extracomment>A saying of the About window (27 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Добрый человек из доброго сокровища выносит доброе, а злой человек из злого сокровища выносит злое.</source>
        <extracomment>A saying of the About window (28 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>И как хотите, чтобы с вами поступали люди, так и вы поступайте с ними.</source>
        <extracomment>A saying of the About window (29 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Делай добро благочестивому, и получишь воздаяние, и если не от него, то от Всевышнего.</source>
        <extracomment>A saying of the About window (30 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кто за добро воздает злом, от дома того не отойдет зло.</source>
        <extracomment>A saying of the About window (31 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Коварное сердце не найдет добра, и лукавый язык попадет в беду</source>
        <extracomment>A saying of the About window (32 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кто стремится к добру, тот ищет благоволения; а кто ищет зла, к тому оно и приходит.</source>
        <extracomment>A saying of the About window (33 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Мудрые наследуют славу, а глупые - бесславие.</source>
        <extracomment>A saying of the About window (34 of 34).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Тримбола</source>
        <extracomment>The title of the message and error boxes: the game&apos;s name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Продолжить</source>
        <extracomment>The error box&apos;s button that closes the box and goes on playing.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Завершить</source>
        <extracomment>The error box&apos;s button that ends the game at once.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Нажмите «Продолжить», чтобы не обращать внимания на ошибку и продолжить работу. Нажмите «Завершить», чтобы сразу закрыть программу.</source>
        <extracomment>Follows the error&apos;s own text in the error box, after an empty line; names both buttons.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неизвестная ошибка</source>
        <extracomment>The error box&apos;s text for a fault that has no words of its own.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Объект %1 уже размещен</source>
        <extracomment>A picture that is already on the board was asked for again; %1 is its number.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось загрузить картинку &quot;%1&quot;: %2</source>
        <extracomment>A picture file could not be read; %1 is the file, %2 the cause.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось создать файл</source>
        <extracomment>Writing the log: the file could not be made. The file and the cause follow.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось открыть для дописывания файл</source>
        <extracomment>Writing the log: the file could not be opened to add to it. The file and the cause follow.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось записать в файл</source>
        <extracomment>Writing the log: a write failed. The file and the cause follow.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось закрыть файл</source>
        <extracomment>Writing the log: the file could not be closed. The file and the cause follow.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повторить задание</source>
        <extracomment>The tip and name of the button under the speaker that says the level&apos;s task again.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сетка %1</source>
        <extracomment>Screen readers: a whole grid that the switch scan highlights, counted from 1.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>положить обратно</source>
        <extracomment>Screen readers: the switch scan&apos;s way back for a held picture, to its place in the row.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>большого черного кота</source>
        <comment>accusative</comment>
        <extracomment>The hint&apos;s &quot;перетащи ...&quot;: item_1, the picture cat_100_black.png, in the accusative.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>среднего черного кота</source>
        <comment>accusative</comment>
        <extracomment>The hint&apos;s &quot;перетащи ...&quot;: item_2, the picture cat_60_black.png, in the accusative.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>маленького черного кота</source>
        <comment>accusative</comment>
        <extracomment>The hint&apos;s &quot;перетащи ...&quot;: item_3, the picture cat_40_black.png, in the accusative.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>большую зеленую шляпу</source>
        <comment>accusative</comment>
        <extracomment>The hint&apos;s &quot;перетащи ...&quot;: item_4, the picture hat_100_green.png, in the accusative.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>среднюю зеленую шляпу</source>
        <comment>accusative</comment>
        <extracomment>The hint&apos;s &quot;перетащи ...&quot;: item_5, the picture hat_60_green.png, in the accusative.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>маленькую зеленую шляпу</source>
        <comment>accusative</comment>
        <extracomment>The hint&apos;s &quot;перетащи ...&quot;: item_6, the picture hat_40_green.png, in the accusative.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>большой черный ключ</source>
        <comment>accusative</comment>
        <extracomment>The hint&apos;s &quot;перетащи ...&quot;: item_7, the picture key_100_black.png, in the accusative.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>средний черный ключ</source>
        <comment>accusative</comment>
        <extracomment>The hint&apos;s &quot;перетащи ...&quot;: item_8, the picture key_60_black.png, in the accusative.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>маленький черный ключ</source>
        <comment>accusative</comment>
        <extracomment>The hint&apos;s &quot;перетащи ...&quot;: item_9, the picture key_40_black.png, in the accusative.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>большой желтый ключ</source>
        <comment>accusative</comment>
        <extracomment>The hint&apos;s &quot;перетащи ...&quot;: item_10, the picture key_100_yellow.png, in the accusative.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>средний желтый ключ</source>
        <comment>accusative</comment>
        <extracomment>The hint&apos;s &quot;перетащи ...&quot;: item_11, the picture key_60_yellow.png, in the accusative.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>маленький желтый ключ</source>
        <comment>accusative</comment>
        <extracomment>The hint&apos;s &quot;перетащи ...&quot;: item_12, the picture key_40_yellow.png, in the accusative.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>большой зеленый арбуз</source>
        <comment>accusative</comment>
        <extracomment>The hint&apos;s &quot;перетащи ...&quot;: item_13, the picture watermelon_100_green.png, in the accusative.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>средний зеленый арбуз</source>
        <comment>accusative</comment>
        <extracomment>The hint&apos;s &quot;перетащи ...&quot;: item_14, the picture watermelon_60_green.png, in the accusative.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>маленький зеленый арбуз</source>
        <comment>accusative</comment>
        <extracomment>The hint&apos;s &quot;перетащи ...&quot;: item_15, the picture watermelon_40_green.png, in the accusative.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>большой желтый банан</source>
        <comment>accusative</comment>
        <extracomment>The hint&apos;s &quot;перетащи ...&quot;: item_16, the picture banana_100.png, in the accusative.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>средний желтый банан</source>
        <comment>accusative</comment>
        <extracomment>The hint&apos;s &quot;перетащи ...&quot;: item_17, the picture banana_60.png, in the accusative.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>маленький желтый банан</source>
        <comment>accusative</comment>
        <extracomment>The hint&apos;s &quot;перетащи ...&quot;: item_18, the picture banana_40.png, in the accusative.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>большую зеленую лягушку</source>
        <comment>accusative</comment>
        <extracomment>The hint&apos;s &quot;перетащи ...&quot;: item_19, the picture frog_100_green.png, in the accusative.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>среднюю зеленую лягушку</source>
        <comment>accusative</comment>
        <extracomment>The hint&apos;s &quot;перетащи ...&quot;: item_20, the picture frog_60_green.png, in the accusative.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>маленькую зеленую лягушку</source>
        <comment>accusative</comment>
        <extracomment>The hint&apos;s &quot;перетащи ...&quot;: item_21, the picture frog_40_green.png, in the accusative.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вопрос для взрослых</source>
        <extracomment>The title of the question that lets only a reader into the grown-ups&apos; corner.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нажмите цифру: %1</source>
        <extracomment>The question before the grown-ups&apos; corner: the digit to press, written as a word (&quot;Нажмите цифру: семь&quot;).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>один</source>
        <extracomment>The digit 1 as a word, in &quot;Нажмите цифру: один&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>два</source>
        <extracomment>The digit 2 as a word.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>три</source>
        <extracomment>The digit 3 as a word.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>четыре</source>
        <extracomment>The digit 4 as a word.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>пять</source>
        <extracomment>The digit 5 as a word.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>шесть</source>
        <extracomment>The digit 6 as a word.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>семь</source>
        <extracomment>The digit 7 as a word.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>восемь</source>
        <extracomment>The digit 8 as a word.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>девять</source>
        <extracomment>The digit 9 as a word.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выйти из полноэкранного режима (F11)</source>
        <extracomment>Screen readers and tip: the control in a corner of the full screen that shows the game in a window again (as F11 does).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Успехи</source>
        <extracomment>The grown-ups&apos; corner: the title of the page that shows how the child did.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить в CSV…</source>
        <extracomment>The page «Успехи»: the button that writes every recorded verdict to a CSV file the grown-up picks.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Очистить…</source>
        <extracomment>The page «Успехи»: the button that deletes the record, after a question.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить успехи в CSV</source>
        <extracomment>The page «Успехи»: the title of the file window that picks the CSV file.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файлы CSV (*.csv)</source>
        <extracomment>The page «Успехи»: the file window&apos;s filter; keep &quot;(*.csv)&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>успехи.csv</source>
        <extracomment>The page «Успехи»: the name the file window offers for the CSV file.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранено в «%1».</source>
        <extracomment>The page «Успехи»: the CSV file has been written; %1 is the file.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удалить все записанные успехи? Этого нельзя отменить.</source>
        <extracomment>The page «Успехи»: the question before the record is deleted.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Успехи удалены.</source>
        <extracomment>The page «Успехи»: the record has been deleted.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>За последние %1 дней</source>
        <extracomment>The page «Успехи»: what the chart and the table cover; %1 is the number of days, 7.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>За эти дни ничего не записано.</source>
        <extracomment>The page «Успехи»: nothing recorded in the days shown.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Правильно с первой попытки</source>
        <extracomment>The page «Успехи»: the chart&apos;s bars and the table&apos;s column of passes at the first try.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Попыток</source>
        <extracomment>The page «Успехи»: the chart&apos;s bars and the table&apos;s column of tries (verdicts).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Правильно</source>
        <extracomment>The page «Успехи»: the table&apos;s column of right sortings.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Уровень</source>
        <extracomment>The page «Успехи»: the chart&apos;s axis and the table&apos;s column of the level.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>День</source>
        <extracomment>The page «Успехи»: the table&apos;s column of the day.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Диаграмма успехов по уровням</source>
        <extracomment>Screen readers: the page «Успехи»&apos;s chart.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Таблица успехов по дням и уровням</source>
        <extracomment>Screen readers: the page «Успехи»&apos;s table.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Успехи не записываются: модуль записи не найден рядом с программой.</source>
        <extracomment>The page «Успехи» when the program&apos;s record module is missing beside the program.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Успехи не записываются: в папку «%1» нельзя записать файл.</source>
        <extracomment>The record: its folder cannot be made or written; %1 is the folder.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Успехи пока не записаны: файл «%1» занят другой программой, например второй запущенной игрой. Они будут записаны позже.</source>
        <extracomment>The record: another program (a second game, perhaps) holds the database; %1 is the file.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Успехи пока не записаны: на диске нет места. Они будут записаны, когда место появится.</source>
        <extracomment>The record: the disk is full.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл успехов был повреждён или не был базой данных. Он сохранён как «%1», успехи записываются в новый файл.</source>
        <extracomment>The record: the file was damaged or not a database and was put aside; %1 is its new name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Успехи не записываются: файл «%1» записан более новой версией игры.</source>
        <extracomment>The record: the file was written by a newer version of the game; %1 is the file.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Успехи не записываются: не установлен драйвер SQLite для Qt (пакет libqt6sql6-sqlite).</source>
        <extracomment>The record: Qt&apos;s SQLite driver is not installed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Успехи не записываются: %1</source>
        <extracomment>The record: any other fault; %1 is the database&apos;s own message.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1»: %2</source>
        <extracomment>The record: a CSV file could not be written; %1 is the file, %2 the cause.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
