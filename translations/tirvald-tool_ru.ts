<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>BankCommands</name>
    <message>
        <source>this is not UTF-8 text; for a Windows-1251 bank give --encoding cp1251</source>
        <translation>это не текст UTF-8; для банка в Windows-1251 укажите --encoding cp1251</translation>
    </message>
    <message>
        <source>&apos;%1&apos; as %2</source>
        <translation>«%1» как «%2»</translation>
    </message>
    <message>
        <source>--%1 %2: the value %3</source>
        <translation>--%1 %2: %3</translation>
    </message>
    <message>
        <source>The bank&apos;s format: gift (the default) or aiken.</source>
        <translation>Формат банка: «gift» (по умолчанию) или «aiken».</translation>
    </message>
    <message>
        <source>The script to write (standard output without it).</source>
        <translation>Сценарий, который записать (без параметра - в стандартный вывод).</translation>
    </message>
    <message>
        <source>Each question&apos;s time limit (default 60с).</source>
        <translation>Время на каждый вопрос (по умолчанию 60с).</translation>
    </message>
    <message>
        <source>Each question&apos;s points (default 1).</source>
        <translation>Баллы за каждый вопрос (по умолчанию 1).</translation>
    </message>
    <message>
        <source>The report&apos;s layout.</source>
        <translation>Вид отчёта.</translation>
    </message>
    <message>
        <source>The report&apos;s file name.</source>
        <translation>Имя файла отчёта.</translation>
    </message>
    <message>
        <source>The encoding of the bank</source>
        <translation>Кодировка банка</translation>
    </message>
    <message>
        <source>The GIFT or Aiken question bank.</source>
        <translation>Банк вопросов GIFT или Aiken.</translation>
    </message>
    <message>
        <source>Writes a readable UTF-8 script of the multiple-choice and true/false questions of a GIFT or Aiken question bank that the program scores as the bank does. Questions it cannot score so (partial credit, any one of several answers) and other kinds are named and skipped, and the last line counts them. A GIFT comment &quot;// tirvald: время=30с баллы=2 код=7&quot; before a question sets its values.</source>
        <translation>Записывает читаемый сценарий UTF-8 из вопросов с выбором ответа и вопросов «верно/неверно» банка вопросов GIFT или Aiken, которые программа оценивает так же, как банк. Вопросы, которые так оценить нельзя (частичные баллы, любой один из нескольких ответов), и вопросы других видов называются и пропускаются, а последняя строка их считает. Комментарий GIFT «// tirvald: время=30с баллы=2 код=7» перед вопросом задаёт его значения.</translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos; (gift or aiken)</source>
        <translation>неизвестный формат «%1» («gift» или «aiken»)</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>стандартный вывод</translation>
    </message>
    <message>
        <source>%1: %2: no question could be imported</source>
        <translation>%1: %2: не удалось импортировать ни одного вопроса</translation>
    </message>
    <message>
        <source>%1: %2: nothing written to %3</source>
        <translation>%1: %2: в %3 ничего не записано</translation>
    </message>
    <message>
        <source>The bank&apos;s format: gift.</source>
        <translation>Формат банка: «gift».</translation>
    </message>
    <message>
        <source>The GIFT file to write (standard output without it).</source>
        <translation>Файл GIFT, который записать (без параметра - в стандартный вывод).</translation>
    </message>
    <message>
        <source>The encoding of a readable script</source>
        <translation>Кодировка читаемого сценария</translation>
    </message>
    <message>
        <source>A packed test file or a readable script.</source>
        <translation>Упакованный файл теста или читаемый сценарий.</translation>
    </message>
    <message>
        <source>Writes the questions of a script, packed or readable, as a GIFT question bank that web quiz systems import, scored as the program scores them; a &quot;// tirvald:&quot; comment before each question keeps its time, points, code and type, so import gives the same test back.</source>
        <translation>Записывает вопросы сценария, упакованного или читаемого, как банк вопросов GIFT, который принимают системы веб-тестирования, с оценкой, как у программы; комментарий «// tirvald:» перед каждым вопросом хранит его время, баллы, код и тип, так что импорт даёт тот же тест.</translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos; (gift)</source>
        <translation>неизвестный формат «%1» («gift»)</translation>
    </message>
    <message>
        <source>OUT.txt</source>
        <translation>ВЫХОД.txt</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>ВРЕМЯ</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>ИМЯ</translation>
    </message>
    <message>
        <source>INPUT</source>
        <translation>ВХОД</translation>
    </message>
    <message>
        <source>[options] INPUT</source>
        <translation>[параметры] ВХОД</translation>
    </message>
    <message>
        <source>OUT.gift</source>
        <translation>ВЫХОД.gift</translation>
    </message>
</context>
<context>
    <name>BankWords</name>
    <message>
        <source>a description (a text without an answer block {…}) is skipped</source>
        <translation>описание (текст без блока ответов {…}) пропущено</translation>
    </message>
    <message>
        <source>a description (a text without an answer block {…}) &quot;%1&quot; is skipped</source>
        <translation>описание (текст без блока ответов {…}) «%1» пропущено</translation>
    </message>
    <message>
        <source>a question is skipped: its answer block has no closing &quot;}&quot;</source>
        <translation>вопрос пропущен: у его блока ответов нет закрывающей «}»</translation>
    </message>
    <message>
        <source>a question &quot;%1&quot; is skipped: its answer block has no closing &quot;}&quot;</source>
        <translation>вопрос «%1» пропущен: у его блока ответов нет закрывающей «}»</translation>
    </message>
    <message>
        <source>a question is skipped: a second answer block follows its answers; is the blank line between two questions missing?</source>
        <translation>вопрос пропущен: за его ответами следует второй блок ответов; не пропущена ли пустая строка между двумя вопросами?</translation>
    </message>
    <message>
        <source>a question &quot;%1&quot; is skipped: a second answer block follows its answers; is the blank line between two questions missing?</source>
        <translation>вопрос «%1» пропущен: за его ответами следует второй блок ответов; не пропущена ли пустая строка между двумя вопросами?</translation>
    </message>
    <message>
        <source>an essay question is skipped</source>
        <translation>вопрос-эссе пропущен</translation>
    </message>
    <message>
        <source>an essay question &quot;%1&quot; is skipped</source>
        <translation>вопрос-эссе «%1» пропущен</translation>
    </message>
    <message>
        <source>a numerical question is skipped</source>
        <translation>числовой вопрос пропущен</translation>
    </message>
    <message>
        <source>a numerical question &quot;%1&quot; is skipped</source>
        <translation>числовой вопрос «%1» пропущен</translation>
    </message>
    <message>
        <source>a matching question is skipped</source>
        <translation>вопрос на соответствие пропущен</translation>
    </message>
    <message>
        <source>a matching question &quot;%1&quot; is skipped</source>
        <translation>вопрос на соответствие «%1» пропущен</translation>
    </message>
    <message>
        <source>a question is skipped: the weight of an answer is no number between % signs</source>
        <translation>вопрос пропущен: вес ответа между знаками % - не число</translation>
    </message>
    <message>
        <source>a question &quot;%1&quot; is skipped: the weight of an answer is no number between % signs</source>
        <translation>вопрос «%1» пропущен: вес ответа между знаками % - не число</translation>
    </message>
    <message>
        <source>a short-answer question is skipped</source>
        <translation>вопрос на ввод ответа пропущен</translation>
    </message>
    <message>
        <source>a short-answer question &quot;%1&quot; is skipped</source>
        <translation>вопрос на ввод ответа «%1» пропущен</translation>
    </message>
    <message>
        <source>a multiple-choice question is skipped: the right answer &quot;%1&quot; has the weight %2 %</source>
        <translation>вопрос с выбором ответа пропущен: у верного ответа «%1» вес %2 %</translation>
    </message>
    <message>
        <source>a multiple-choice question &quot;%1&quot; is skipped: the right answer &quot;%2&quot; has the weight %3 %</source>
        <translation>вопрос с выбором ответа «%1» пропущен: у верного ответа «%2» вес %3 %</translation>
    </message>
    <message>
        <source>a multiple-choice question is skipped: the answer &quot;%1&quot; earns %2 %</source>
        <translation>вопрос с выбором ответа пропущен: ответ «%1» даёт %2 %</translation>
    </message>
    <message>
        <source>a multiple-choice question &quot;%1&quot; is skipped: the answer &quot;%2&quot; earns %3 %</source>
        <translation>вопрос с выбором ответа «%1» пропущен: ответ «%2» даёт %3 %</translation>
    </message>
    <message>
        <source>a multiple-choice question is skipped: the answer &quot;%1&quot; earns %2 % of the points, which the program cannot give</source>
        <translation>вопрос с выбором ответа пропущен: ответ «%1» даёт %2 % баллов, а программа так оценить не может</translation>
    </message>
    <message>
        <source>a multiple-choice question &quot;%1&quot; is skipped: the answer &quot;%2&quot; earns %3 % of the points, which the program cannot give</source>
        <translation>вопрос с выбором ответа «%1» пропущен: ответ «%2» даёт %3 % баллов, а программа так оценить не может</translation>
    </message>
    <message>
        <source>a multiple-choice question is skipped: no answer earns the points</source>
        <translation>вопрос с выбором ответа пропущен: ни один ответ не даёт баллов</translation>
    </message>
    <message>
        <source>a multiple-choice question &quot;%1&quot; is skipped: no answer earns the points</source>
        <translation>вопрос с выбором ответа «%1» пропущен: ни один ответ не даёт баллов</translation>
    </message>
    <message>
        <source>a multiple-choice question is skipped: each of its %1 right answers alone earns the points, while the program asks for all of them</source>
        <translation>вопрос с выбором ответа пропущен: каждый из его верных ответов (их %1) сам по себе даёт баллы, а программа требует все сразу</translation>
    </message>
    <message>
        <source>a multiple-choice question &quot;%1&quot; is skipped: each of its %2 right answers alone earns the points, while the program asks for all of them</source>
        <translation>вопрос с выбором ответа «%1» пропущен: каждый из его верных ответов (их %2) сам по себе даёт баллы, а программа требует все сразу</translation>
    </message>
    <message>
        <source>a multiple-choice question is skipped: the weights of its right answers add up to %1 %, not 100 %, so some of them earn points alone</source>
        <translation>вопрос с выбором ответа пропущен: веса его верных ответов в сумме дают %1 %, а не 100 %, так что часть из них даёт баллы сама по себе</translation>
    </message>
    <message>
        <source>a multiple-choice question &quot;%1&quot; is skipped: the weights of its right answers add up to %2 %, not 100 %, so some of them earn points alone</source>
        <translation>вопрос с выбором ответа «%1» пропущен: веса его верных ответов в сумме дают %2 %, а не 100 %, так что часть из них даёт баллы сама по себе</translation>
    </message>
    <message>
        <source>a question is skipped: %1</source>
        <translation>вопрос пропущен: %1</translation>
    </message>
    <message>
        <source>a question &quot;%1&quot; is skipped: %2</source>
        <translation>вопрос «%1» пропущен: %2</translation>
    </message>
    <message>
        <source>an Aiken question is skipped: &quot;%1&quot; names none of its options</source>
        <translation>вопрос Aiken пропущен: «%1» не называет ни одного из его вариантов</translation>
    </message>
    <message>
        <source>an Aiken question is skipped: it has no &quot;ANSWER:&quot; line</source>
        <translation>вопрос Aiken пропущен: у него нет строки «ANSWER:»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; follows no question and is ignored</source>
        <translation>«%1» не относится ни к одному вопросу и не учитывается</translation>
    </message>
    <message>
        <source>text follows its true/false block; the text before and after the block is taken as one statement</source>
        <translation>после блока «верно/неверно» идёт текст; текст до и после блока взят как одно утверждение</translation>
    </message>
    <message>
        <source>question &quot;%1&quot;: text follows its true/false block; the text before and after the block is taken as one statement</source>
        <translation>вопрос «%1»: после блока «верно/неверно» идёт текст; текст до и после блока взят как одно утверждение</translation>
    </message>
    <message>
        <source>the picture is dropped</source>
        <translation>рисунок опущен</translation>
    </message>
    <message>
        <source>question &quot;%1&quot;: the picture is dropped</source>
        <translation>вопрос «%1»: рисунок опущен</translation>
    </message>
    <message>
        <source>the scoring changes to all or nothing: in the bank, ticking every answer earns %1 % and some of the right answers earn part of the points; here only all the right answers and no wrong one earn them</source>
        <translation>оценка становится «всё или ничего»: в банке отметка всех ответов даёт %1 %, а часть верных ответов даёт часть баллов; здесь баллы даются только за все верные ответы без единого неверного</translation>
    </message>
    <message>
        <source>question &quot;%1&quot;: the scoring changes to all or nothing: in the bank, ticking every answer earns %2 % and some of the right answers earn part of the points; here only all the right answers and no wrong one earn them</source>
        <translation>вопрос «%1»: оценка становится «всё или ничего»: в банке отметка всех ответов даёт %2 %, а часть верных ответов даёт часть баллов; здесь баллы даются только за все верные ответы без единого неверного</translation>
    </message>
    <message>
        <source>the question has one answer only: whoever chooses it earns the points</source>
        <translation>у вопроса только один ответ: кто его выберет, получит баллы</translation>
    </message>
    <message>
        <source>question &quot;%1&quot; has one answer only: whoever chooses it earns the points</source>
        <translation>у вопроса «%1» только один ответ: кто его выберет, получит баллы</translation>
    </message>
    <message>
        <source>characters without a Windows-1251 form are written otherwise: %1</source>
        <translation>символы, которых нет в Windows-1251, записаны иначе: %1</translation>
    </message>
    <message>
        <source>question &quot;%1&quot;: characters without a Windows-1251 form are written otherwise: %2</source>
        <translation>вопрос «%1»: символы, которых нет в Windows-1251, записаны иначе: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; %2</source>
        <translation>«%1»: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; stands before no question</source>
        <translation>«%1» не стоит перед вопросом</translation>
    </message>
    <message>
        <source>&quot;тип=один&quot; stands before a question with %1 right answers</source>
        <translation>«тип=один» стоит перед вопросом, у которого верных ответов: %1</translation>
    </message>
    <message>
        <source>the script would be rejected: </source>
        <translation>сценарий был бы отвергнут: </translation>
    </message>
    <message>
        <source>the program would read this question otherwise than the bank means it (a word of its texts is one of the script language, as &quot;/тест&quot;, or it has more than 32 answers)</source>
        <translation>программа прочтёт этот вопрос не так, как его понимает банк (слово его текстов - слово языка сценариев, как «/тест», или у него больше 32 ответов)</translation>
    </message>
    <message>
        <source>is no time limit: a whole number and a unit, as 30с or 2м</source>
        <translation>это не время на вопрос: нужны целое число и единица, как 30с или 2м</translation>
    </message>
    <message>
        <source>needs a file name</source>
        <translation>нужно имя файла</translation>
    </message>
    <message>
        <source>cannot hold a blank, a control character, &apos;&lt;&apos;, &apos;&gt;&apos; or &apos;=&apos;</source>
        <translation>не может содержать пробел, управляющий символ, «&lt;», «&gt;» или «=»</translation>
    </message>
    <message>
        <source>must be a name relative to the program&apos;s folder, not an absolute path</source>
        <translation>нужно имя относительно папки программы, а не абсолютный путь</translation>
    </message>
    <message>
        <source>is a word of the script language</source>
        <translation>это слово языка сценариев</translation>
    </message>
    <message>
        <source>has a character with no Windows-1251 form</source>
        <translation>содержит символ, которого нет в Windows-1251</translation>
    </message>
    <message>
        <source>is no whole number other than 0</source>
        <translation>это не целое число, отличное от 0</translation>
    </message>
    <message>
        <source>is no question type: %1 or %2</source>
        <translation>это не тип вопроса: %1 или %2</translation>
    </message>
    <message>
        <source>is no report layout: %1, %2 or %3</source>
        <translation>это не вид отчёта: %1, %2 или %3</translation>
    </message>
    <message>
        <source>takes no value</source>
        <translation>значение не задаётся</translation>
    </message>
    <message>
        <source>is no setting (время, баллы, код, тип, отчет, файл or кодировать)</source>
        <translation>это не настройка (время, баллы, код, тип, отчет, файл или кодировать)</translation>
    </message>
    <message>
        <source>description</source>
        <translation>описание</translation>
    </message>
    <message>
        <source>unfinished</source>
        <translation>незаконченный</translation>
    </message>
    <message>
        <source>two questions without a blank line</source>
        <translation>два вопроса без пустой строки</translation>
    </message>
    <message>
        <source>essay</source>
        <translation>эссе</translation>
    </message>
    <message>
        <source>numerical</source>
        <translation>числовой</translation>
    </message>
    <message>
        <source>matching</source>
        <translation>на соответствие</translation>
    </message>
    <message>
        <source>unreadable weight</source>
        <translation>нечитаемый вес</translation>
    </message>
    <message>
        <source>short-answer</source>
        <translation>на ввод ответа</translation>
    </message>
    <message>
        <source>negative weight on a right answer</source>
        <translation>отрицательный вес верного ответа</translation>
    </message>
    <message>
        <source>weight above 100 %</source>
        <translation>вес больше 100 %</translation>
    </message>
    <message>
        <source>partial credit</source>
        <translation>частичные баллы</translation>
    </message>
    <message>
        <source>no right answer</source>
        <translation>нет верного ответа</translation>
    </message>
    <message>
        <source>any of several answers</source>
        <translation>любой из нескольких ответов</translation>
    </message>
    <message>
        <source>no answer line</source>
        <translation>нет строки ответа</translation>
    </message>
    <message>
        <source>with a character Windows-1251 lacks</source>
        <translation>с символом, которого нет в Windows-1251</translation>
    </message>
    <message>
        <source>%1 question written, none skipped</source>
        <translation>записано вопросов: %1, пропущенных нет</translation>
    </message>
    <message>
        <source>%1 questions written, none skipped</source>
        <translation>записано вопросов: %1, пропущенных нет</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%2: %1</translation>
    </message>
    <message>
        <source>%1 question written, %2 skipped (%3)</source>
        <translation>записано вопросов: %1, пропущено: %2 (%3)</translation>
    </message>
    <message>
        <source>%1 questions written, %2 skipped (%3)</source>
        <translation>записано вопросов: %1, пропущено: %2 (%3)</translation>
    </message>
</context>
<context>
    <name>CheckCommand</name>
    <message>
        <source>%1 s</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source> (%1 min %2 s)</source>
        <translation> (%1 мин %2 с)</translation>
    </message>
    <message>
        <source>questions: %1</source>
        <translation>вопросов: %1</translation>
    </message>
    <message>
        <source>total time: %1</source>
        <translation>общее время: %1</translation>
    </message>
    <message>
        <source>total points: %1</source>
        <translation>всего баллов: %1</translation>
    </message>
    <message>
        <source>report mode: %1 (brief layout)</source>
        <translation>вид отчёта: %1 (краткий)</translation>
    </message>
    <message>
        <source>report mode: %1 (full layout)</source>
        <translation>вид отчёта: %1 (подробный)</translation>
    </message>
    <message>
        <source>report file: %1</source>
        <translation>файл отчёта: %1</translation>
    </message>
    <message>
        <source>none (no report is written)</source>
        <translation>нет (отчёт не пишется)</translation>
    </message>
    <message>
        <source>report form: scrambled</source>
        <translation>запись отчёта: закодированная</translation>
    </message>
    <message>
        <source>report form: plain</source>
        <translation>запись отчёта: открытая</translation>
    </message>
    <message>
        <source>Runs the program&apos;s own loader on a script. Rejected: the error with its line and column on stderr, exit code 1. Accepted: a summary on stdout and warnings about likely mistakes on stderr.</source>
        <translation>Запускает на сценарии загрузчик самой программы. Отклонён: ошибка с номером строки и столбца в стандартный поток ошибок, код выхода 1. Принят: сводка в стандартный вывод и предупреждения о вероятных ошибках в стандартный поток ошибок.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: %1 %2 %3</source>
        <translation>Использование: %1 %2 %3</translation>
    </message>
    <message>
        <source>Displays this help.</source>
        <translation>Показывает эту справку.</translation>
    </message>
    <message>
        <source>missing arguments</source>
        <translation>не хватает аргументов</translation>
    </message>
    <message>
        <source>too many arguments</source>
        <translation>слишком много аргументов</translation>
    </message>
    <message>
        <source>%1 %2: %3
Try &apos;%1 %2 --help&apos;.</source>
        <translation>%1 %2: %3
См. «%1 %2 --help».</translation>
    </message>
    <message>
        <source>unknown encoding &apos;%1&apos; (utf-8 or cp1251)</source>
        <translation>неизвестная кодировка «%1» (utf-8 или cp1251)</translation>
    </message>
    <message>
        <source>%1: utf-8 (the default) or cp1251.</source>
        <translation>%1: utf-8 (по умолчанию) или cp1251.</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[параметры]</translation>
    </message>
</context>
<context>
    <name>DumpCommand</name>
    <message>
        <source>Prints the test that the program&apos;s loader makes of a script as JSON, questions in script order.</source>
        <translation>Выводит в JSON тест, который загрузчик программы делает из сценария, вопросы в порядке сценария.</translation>
    </message>
</context>
<context>
    <name>PackCommand</name>
    <message>
        <source>this is a packed test file already</source>
        <translation>это уже упакованный файл теста</translation>
    </message>
    <message>
        <source>%1: nothing written (--force writes it anyway)</source>
        <translation>%1: ничего не записано (--force записывает всё равно)</translation>
    </message>
    <message>
        <source>The encoding of INPUT</source>
        <translation>Кодировка INPUT</translation>
    </message>
    <message>
        <source>Store the script as one chunk, not one per line.</source>
        <translation>Хранить сценарий одной строкой файла, а не по строке на строку текста.</translation>
    </message>
    <message>
        <source>Keep CR LF line ends as they are.</source>
        <translation>Оставить концы строк CR LF как есть.</translation>
    </message>
    <message>
        <source>Write a script that the program rejects or that would score participants wrongly.</source>
        <translation>Записать сценарий, который программа отклоняет или который оценил бы участников неверно.</translation>
    </message>
    <message>
        <source>The readable script.</source>
        <translation>Читаемый сценарий.</translation>
    </message>
    <message>
        <source>The scrambled script file to write.</source>
        <translation>Упакованный файл сценария, который нужно записать.</translation>
    </message>
    <message>
        <source>Packs a readable script into the scrambled script file that the program opens. A script that the program would reject, or that would score participants wrongly (more than 32 answers, a misspelt keyword, an unknown question type), is not written.</source>
        <translation>Упаковывает читаемый сценарий в файл, который открывает программа. Сценарий, который программа отклонила бы или который оценил бы участников неверно (больше 32 ответов, искажённое ключевое слово, неизвестный тип вопроса), не записывается.</translation>
    </message>
</context>
<context>
    <name>ReportCommand</name>
    <message>
        <source>A report file, plain or scrambled, or a folder of them.</source>
        <translation>Файл отчёта, открытый или упакованный, или каталог с такими файлами.</translation>
    </message>
    <message>
        <source>The text file to write; stdout when absent or -.</source>
        <translation>Текстовый файл, который нужно записать; стандартный вывод, если он не указан или равен -.</translation>
    </message>
    <message>
        <source>Shows a report file, plain or scrambled, as UTF-8 text with LF line ends; a scrambled report reads as its plain form would. A folder shows every report under it, each after a line naming its file.</source>
        <translation>Показывает файл отчёта, открытый или упакованный, текстом в UTF-8 с концами строк LF; упакованный отчёт читается так же, как его открытый вид. Для каталога показывается каждый отчёт в нём, после строки с именем его файла.</translation>
    </message>
</context>
<context>
    <name>ReportDocument</name>
    <message>
        <source>not a report: %1</source>
        <translation>не отчёт: %1</translation>
    </message>
    <message>
        <source>more entries than any report has (%1)</source>
        <translation>записей больше, чем в любом отчёте (%1)</translation>
    </message>
    <message>
        <source>the scrambled report does not read back whole: %1 bytes follow its last entry</source>
        <translation>упакованный отчёт не читается целиком: после его последней записи идут лишние байты (%1)</translation>
    </message>
    <message>
        <source>neither a plain nor a scrambled report</source>
        <translation>ни открытый, ни упакованный отчёт</translation>
    </message>
    <message>
        <source>the participant&apos;s name</source>
        <translation>имя участника</translation>
    </message>
    <message>
        <source>the participant&apos;s group</source>
        <translation>группа участника</translation>
    </message>
    <message>
        <source>the participant&apos;s code</source>
        <translation>код участника</translation>
    </message>
    <message>
        <source>the heading</source>
        <translation>заголовок</translation>
    </message>
    <message>
        <source>the number of questions asked</source>
        <translation>число заданных вопросов</translation>
    </message>
    <message>
        <source>the number of questions answered</source>
        <translation>число вопросов с ответом</translation>
    </message>
    <message>
        <source>the number of correct answers</source>
        <translation>число верных ответов</translation>
    </message>
    <message>
        <source>the points line</source>
        <translation>строка баллов</translation>
    </message>
    <message>
        <source>a question block&apos;s header</source>
        <translation>заголовок блока вопроса</translation>
    </message>
    <message>
        <source>the question&apos;s text</source>
        <translation>текст вопроса</translation>
    </message>
    <message>
        <source>the answers&apos; heading</source>
        <translation>заголовок ответов</translation>
    </message>
    <message>
        <source>an answer</source>
        <translation>ответ</translation>
    </message>
    <message>
        <source>the question&apos;s result line</source>
        <translation>строка итога вопроса</translation>
    </message>
    <message>
        <source>an answer&apos;s choice marker</source>
        <translation>отметка выбора ответа</translation>
    </message>
    <message>
        <source>the empty line after a question block</source>
        <translation>пустая строка после блока вопроса</translation>
    </message>
    <message>
        <source>the end of a brief report</source>
        <translation>конец краткого отчёта</translation>
    </message>
    <message>
        <source>a count is negative</source>
        <translation>число меньше нуля</translation>
    </message>
    <message numerus="yes">
        <source>%1 answered of %2 asked</source>
        <translation>
            <numerusform>ответов %1 при %2 заданном вопросе</numerusform>
            <numerusform>ответов %1 при %2 заданных вопросах</numerusform>
            <numerusform>ответов %1 при %2 заданных вопросах</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 correct of %2 answered</source>
        <translation>
            <numerusform>верных %1 при %2 ответе</numerusform>
            <numerusform>верных %1 при %2 ответах</numerusform>
            <numerusform>верных %1 при %2 ответах</numerusform>
        </translation>
    </message>
    <message>
        <source>the percent &quot;%1&quot; is not a number</source>
        <translation>процент «%1» - не число</translation>
    </message>
    <message numerus="yes">
        <source>%1% for %2 of %3 points</source>
        <translation>
            <numerusform>%1% за %2 балл из %3</numerusform>
            <numerusform>%1% за %2 балла из %3</numerusform>
            <numerusform>%1% за %2 баллов из %3</numerusform>
        </translation>
    </message>
    <message>
        <source>no question is answered correctly, yet %1 points are earned</source>
        <translation>верных ответов нет, а баллов набрано %1</translation>
    </message>
    <message>
        <source>every question is answered correctly, yet %1 of %2 points are earned</source>
        <translation>все ответы верны, а баллов набрано %1 из %2</translation>
    </message>
    <message>
        <source>the report has %1 question blocks but says %2 questions were asked</source>
        <translation>блоков вопросов в отчёте %1, а заданных вопросов он называет %2</translation>
    </message>
    <message>
        <source>question %1 is credited although the answers chosen are not the right ones</source>
        <translation>вопрос %1 засчитан, хотя выбраны не те ответы</translation>
    </message>
    <message>
        <source>question %1 is not credited although the answers chosen are the right ones</source>
        <translation>вопрос %1 не засчитан, хотя выбраны верные ответы</translation>
    </message>
    <message numerus="yes">
        <source>question %1 credits %2 of its %3 points</source>
        <translation>
            <numerusform>вопрос %1 стоит %3 балл, а даёт %2</numerusform>
            <numerusform>вопрос %1 стоит %3 балла, а даёт %2</numerusform>
            <numerusform>вопрос %1 стоит %3 баллов, а даёт %2</numerusform>
        </translation>
    </message>
    <message>
        <source>the question blocks give %1 answered, %2 correct, %3 of %4 points</source>
        <translation>по блокам вопросов ответов %1, верных %2, баллов %3 из %4</translation>
    </message>
    <message>
        <source>the question blocks&apos; points overflow</source>
        <translation>сумма баллов блоков вопросов слишком велика</translation>
    </message>
    <message>
        <source>the report stops inside a line: it is cut short</source>
        <translation>отчёт кончается посреди строки: он обрезан</translation>
    </message>
    <message>
        <source>larger than any report: more than %1 MiB or %2 lines</source>
        <translation>больше любого отчёта: больше %1 МиБ или %2 строк</translation>
    </message>
    <message>
        <source>the report ends where %1 should follow</source>
        <translation>отчёт кончается там, где должно идти: %1</translation>
    </message>
    <message>
        <source>line %1: expected %2</source>
        <translation>строка %1: ожидалось: %2</translation>
    </message>
    <message>
        <source>the figures disagree: %1</source>
        <translation>числа не сходятся: %1</translation>
    </message>
</context>
<context>
    <name>ReportInput</name>
    <message>
        <source>%1 (1 report)</source>
        <translation>%1 (отчётов: 1)</translation>
    </message>
    <message>
        <source>%1 (%2 reports)</source>
        <translation>%1 (отчётов: %2)</translation>
    </message>
</context>
<context>
    <name>ResultsCommand</name>
    <message>
        <source>note: the reports are of %1 tests, told apart by the test column: %2; --test keeps one</source>
        <translation>примечание: отчёты относятся к разным тестам (%1), их различает столбец «test»: %2; --test оставляет один</translation>
    </message>
    <message>
        <source>Write the table to FILE instead of stdout.</source>
        <translation>Записать таблицу в FILE, а не в стандартный вывод.</translation>
    </message>
    <message>
        <source>Write a byte order mark and &apos;;&apos; separators, for Excel in a locale whose decimal mark is a comma.</source>
        <translation>Записать метку порядка байтов и разделители «;» - для Excel с локалью, где десятичный знак - запятая.</translation>
    </message>
    <message>
        <source>Keep only the reports of one test, named as the test column names it: whole, by the script&apos;s name, or by its hash.</source>
        <translation>Оставить только отчёты одного теста, названного так, как его называет столбец «test»: целиком, по имени сценария или по хешу.</translation>
    </message>
    <message>
        <source>Report files, plain or scrambled, or folders holding them.</source>
        <translation>Файлы отчётов, открытые или упакованные, или каталоги с ними.</translation>
    </message>
    <message>
        <source>Collects report files, plain or scrambled, brief or full, and those under the folders named, into one CSV table (UTF-8, one row per report) with the test each belongs to. The full layout adds one column per question code with the points earned: empty when the question was not answered, 0 when it was answered wrong. A file that is not a report is named on stderr and left out (exit code 1).</source>
        <translation>Собирает файлы отчётов, открытые или упакованные, краткие или подробные, в том числе из указанных каталогов, в одну таблицу CSV (UTF-8, строка на отчёт) с тестом каждого отчёта. Подробный отчёт добавляет по столбцу на код вопроса с набранными баллами: пусто, если на вопрос не ответили, 0 - если ответили неверно. Файл, который не является отчётом, называется в стандартном потоке ошибок и пропускается (код выхода 1).</translation>
    </message>
</context>
<context>
    <name>ScriptInput</name>
    <message>
        <source>this looks like a readable script; add --plain or pack it first</source>
        <translation>похоже на читаемый сценарий; добавьте --plain или сначала упакуйте его</translation>
    </message>
    <message>
        <source>this is a packed test file; leave out --plain</source>
        <translation>это упакованный файл теста; уберите --plain</translation>
    </message>
    <message>
        <source>Read a readable script, as pack takes it, not a scrambled file.</source>
        <translation>Читать читаемый сценарий, как его принимает pack, а не упакованный файл.</translation>
    </message>
    <message>
        <source>The encoding of a readable script</source>
        <translation>Кодировка читаемого сценария</translation>
    </message>
    <message>
        <source>Keep CR LF line ends of a readable script as they are.</source>
        <translation>Оставить концы строк CR LF читаемого сценария как есть.</translation>
    </message>
    <message>
        <source>The scrambled script file (with --plain: the readable script).</source>
        <translation>Упакованный файл сценария (с --plain - читаемый сценарий).</translation>
    </message>
</context>
<context>
    <name>ScriptSource</name>
    <message>
        <source>this is not UTF-8 text; for a Windows-1251 file give --encoding cp1251</source>
        <translation>это не текст в UTF-8; для файла в Windows-1251 укажите --encoding cp1251</translation>
    </message>
    <message>
        <source>%1 more characters without a Windows-1251 form are not listed</source>
        <translation>ещё знаков без формы в Windows-1251, не показанных здесь: %1</translation>
    </message>
    <message>
        <source>the character &apos;%1&apos; (U+%2) has no Windows-1251 form</source>
        <translation>у знака «%1» (U+%2) нет формы в Windows-1251</translation>
    </message>
    <message>
        <source>; write %1 instead</source>
        <translation>; пишите вместо него «%1»</translation>
    </message>
    <message>
        <source>this looks like UTF-8; leave out --encoding</source>
        <translation>похоже на UTF-8; уберите --encoding</translation>
    </message>
    <message>
        <source>a NUL character cannot be stored in a script file</source>
        <translation>знак NUL нельзя сохранить в файле сценария</translation>
    </message>
</context>
<context>
    <name>SittingsCommand</name>
    <message>
        <source>running</source>
        <translation>идёт</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>прервано</translation>
    </message>
    <message>
        <source>finished</source>
        <translation>завершено</translation>
    </message>
    <message>
        <source>abandoned</source>
        <translation>прекращено</translation>
    </message>
    <message>
        <source>damaged</source>
        <translation>повреждено</translation>
    </message>
    <message>
        <source>answered %1 of %2</source>
        <translation>отвечено %1 из %2</translation>
    </message>
    <message>
        <source>%1 of %2 (%3%)</source>
        <translation>%1 из %2 (%3%)</translation>
    </message>
    <message>
        <source>not a sitting&apos;s folder</source>
        <translation>не каталог прохождения</translation>
    </message>
    <message>
        <source>the journal holds no participant</source>
        <translation>в журнале нет участника</translation>
    </message>
    <message>
        <source>tirvald-tool: cannot reopen %1: %2</source>
        <translation>tirvald-tool: не удаётся вновь открыть «%1»: %2</translation>
    </message>
    <message>
        <source>cannot tell what its file system honours (no file can be made there)</source>
        <translation>не удаётся узнать, что поддерживает его файловая система (файл здесь не создаётся)</translation>
    </message>
    <message>
        <source>locks reach this computer only: a sitting running on another station shows as interrupted until its journal is silent</source>
        <translation>блокировки действуют только на этом компьютере: прохождение, идущее на другом компьютере, показывается прерванным, пока его журнал не замолчит</translation>
    </message>
    <message>
        <source>the file system takes no locks: running sittings show as interrupted</source>
        <translation>файловая система не поддерживает блокировки: идущие прохождения показываются прерванными</translation>
    </message>
    <message>
        <source>the file system cannot sync a folder: a new sitting&apos;s name may be lost in a power cut</source>
        <translation>файловая система не умеет сбрасывать каталог на диск: имя нового прохождения может пропасть при отключении питания</translation>
    </message>
    <message>
        <source>no sittings yet (the folder does not exist)</source>
        <translation>прохождений пока нет (каталога не существует)</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>не каталог</translation>
    </message>
    <message>
        <source>--report and --reopen each take one sitting, and nothing but --report takes -o, --script or --full</source>
        <translation>--report и --reopen принимают по одному прохождению, и только --report принимает -o, --script и --full</translation>
    </message>
    <message>
        <source>start	host	participant	script	state	progress	code	score</source>
        <translation>начало	компьютер	участник	сценарий	состояние	ход	код	баллы</translation>
    </message>
    <message>
        <source>Writes the list as a JSON array.</source>
        <translation>Выводит список массивом JSON.</translation>
    </message>
    <message>
        <source>Writes the report of the sitting in the folder SITTING, as the program would have written it for the answers its journal holds: finished, interrupted or abandoned.</source>
        <translation>Записывает отчёт прохождения из каталога SITTING таким, каким программа записала бы его по ответам из журнала: для завершённого, прерванного или прекращённого прохождения.</translation>
    </message>
    <message>
        <source>With --report: write the report to FILE instead of stdout.</source>
        <translation>С --report: записать отчёт в FILE, а не в стандартный вывод.</translation>
    </message>
    <message>
        <source>With --report: the sitting&apos;s script is FILE, not the path its journal names.</source>
        <translation>С --report: сценарий прохождения - FILE, а не путь из журнала.</translation>
    </message>
    <message>
        <source>With --report: the full plain report, whatever form the script asks for.</source>
        <translation>С --report: полный открытый отчёт, какой бы вид ни задавал сценарий.</translation>
    </message>
    <message>
        <source>Makes the abandoned sitting in the folder SITTING interrupted again, so that the program offers to go on with it.</source>
        <translation>Делает прекращённое прохождение из каталога SITTING снова прерванным, чтобы программа предложила его продолжить.</translation>
    </message>
    <message>
        <source>A sittings folder; the program&apos;s own when none is given.</source>
        <translation>Каталог прохождений; если не указан - каталог самой программы.</translation>
    </message>
    <message>
        <source>Lists the sittings journalled in sittings folders, in one list oldest first: start time (UTC), host, participant, script, state (running, interrupted, finished, abandoned or damaged), answers given, the participant&apos;s code and, for a finished sitting with an archived report, its score. A folder that does not exist yet has no sittings.</source>
        <translation>Показывает прохождения из журналов в каталогах прохождений, одним списком от старых к новым: время начала (UTC), компьютер, участник, сценарий, состояние (идёт, прервано, завершено, прекращено или повреждено), число ответов, код участника и для завершённого прохождения с архивным отчётом - его баллы. В ещё не существующем каталоге прохождений нет.</translation>
    </message>
</context>
<context>
    <name>Stats</name>
    <message>
        <source>code</source>
        <translation>код</translation>
    </message>
    <message>
        <source>points</source>
        <translation>баллы</translation>
    </message>
    <message>
        <source>attempts</source>
        <translation>попытки</translation>
    </message>
    <message>
        <source>answered</source>
        <translation>ответили</translation>
    </message>
    <message>
        <source>negative discrimination (%1): the weaker participants did better on it than the stronger; check the key</source>
        <translation>отрицательное различение (%1): слабые участники справились с ним лучше сильных; проверьте ключ</translation>
    </message>
    <message>
        <source>low discrimination (%1, below %2): it hardly tells the stronger participants from the weaker</source>
        <translation>низкое различение (%1, ниже %2): вопрос почти не отличает сильных участников от слабых</translation>
    </message>
    <message>
        <source>very hard: facility %1, below %2</source>
        <translation>очень трудный: лёгкость %1, ниже %2</translation>
    </message>
    <message>
        <source>very easy: facility %1, above %2</source>
        <translation>очень лёгкий: лёгкость %1, выше %2</translation>
    </message>
    <message>
        <source>nobody answered it (a time limit too short?)</source>
        <translation>никто не ответил (слишком мало времени?)</translation>
    </message>
    <message>
        <source>wrong answer %1 drew more of the top group (%2) than of the bottom group (%3)</source>
        <translation>неверный ответ %1 выбрали чаще в сильной группе (%2), чем в слабой (%3)</translation>
    </message>
    <message numerus="yes">
        <source>Caution: figures from %1 participants vary a lot; %2</source>
        <translation>
            <numerusform>Осторожно: показатели по %1 участнику сильно колеблются; %2</numerusform>
            <numerusform>Осторожно: показатели по %1 участникам сильно колеблются; %2</numerusform>
            <numerusform>Осторожно: показатели по %1 участникам сильно колеблются; %2</numerusform>
        </translation>
    </message>
    <message>
        <source>below %1 no discrimination is judged.</source>
        <translation>при числе участников меньше %1 различение не оценивается.</translation>
    </message>
    <message>
        <source>take them as a first look.</source>
        <translation>считайте их первой прикидкой.</translation>
    </message>
    <message>
        <source>Reports: %1</source>
        <translation>Отчётов: %1</translation>
    </message>
    <message>
        <source>Questions:</source>
        <translation>Вопросы:</translation>
    </message>
    <message>
        <source>Questions that need attention (by code):</source>
        <translation>Вопросы, требующие внимания (по коду):</translation>
    </message>
    <message>
        <source>text</source>
        <translation>текст</translation>
    </message>
    <message>
        <source>Distribution of the total scores</source>
        <translation>Распределение итоговых баллов</translation>
    </message>
    <message>
        <source>facility</source>
        <translation>лёгкость</translation>
    </message>
    <message>
        <source>discrimination</source>
        <translation>различение</translation>
    </message>
    <message>
        <source>right</source>
        <translation>верный</translation>
    </message>
    <message>
        <source>Question %1</source>
        <translation>Вопрос %1</translation>
    </message>
    <message>
        <source>Questions that need attention</source>
        <translation>Вопросы, требующие внимания</translation>
    </message>
    <message>
        <source>%1 to %2: %3</source>
        <translation>от %1 до %2: %3</translation>
    </message>
    <message>
        <source>total score</source>
        <translation>итоговый балл</translation>
    </message>
    <message>
        <source>Facility against discrimination, one point per question code; the shaded band is facility 30 to 70 with discrimination 30 or more</source>
        <translation>Лёгкость и различение, по точке на код вопроса; закрашенная область — лёгкость от 30 до 70 при различении 30 и выше</translation>
    </message>
    <message>
        <source>good</source>
        <translation>хорошо</translation>
    </message>
    <message>
        <source>code %1: facility %2, discrimination %3</source>
        <translation>код %1: лёгкость %2, различение %3</translation>
    </message>
    <message>
        <source>%1 (%2, %3)</source>
        <translation>%1 (%2; %3)</translation>
    </message>
    <message>
        <source>Not labelled, too close to others: %1</source>
        <translation>Без подписи, слишком близко к другим: %1</translation>
    </message>
    <message>
        <source>Answers to question %1 chosen by the top and the bottom group</source>
        <translation>Ответы на вопрос %1, выбранные сильной и слабой группой</translation>
    </message>
    <message>
        <source>top group: %1%</source>
        <translation>сильная группа: %1%</translation>
    </message>
    <message>
        <source>bottom group: %1%</source>
        <translation>слабая группа: %1%</translation>
    </message>
    <message>
        <source>None: every question has a facility between %1 and %2, a discrimination of %3 or more, and no wrong answer that drew the top group more than the bottom group.</source>
        <translation>Нет: у каждого вопроса лёгкость от %1 до %2, различение %3 и выше, и ни один неверный ответ не привлёк сильную группу больше, чем слабую.</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Отчётов</translation>
    </message>
    <message>
        <source>The test</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>question</source>
        <translation>вопрос</translation>
    </message>
    <message>
        <source>Facility %1, discrimination %2, answered by %3 of %4.</source>
        <translation>Лёгкость %1, различение %2, ответили %3 из %4.</translation>
    </message>
    <message>
        <source>answer</source>
        <translation>ответ</translation>
    </message>
    <message>
        <source>chosen %</source>
        <translation>выбрали, %</translation>
    </message>
    <message>
        <source>top group %</source>
        <translation>сильная группа, %</translation>
    </message>
    <message>
        <source>bottom group %</source>
        <translation>слабая группа, %</translation>
    </message>
    <message>
        <source>Item analysis</source>
        <translation>Анализ вопросов</translation>
    </message>
    <message>
        <source>Item analysis of %1 reports</source>
        <translation>Анализ вопросов по отчётам: %1</translation>
    </message>
    <message>
        <source>Questions</source>
        <translation>Вопросы</translation>
    </message>
    <message>
        <source>Facility against discrimination</source>
        <translation>Лёгкость и различение</translation>
    </message>
    <message>
        <source>Answers by question</source>
        <translation>Ответы по вопросам</translation>
    </message>
    <message>
        <source>Share of each group that chose the answer:</source>
        <translation>Доля каждой группы, выбравшей ответ:</translation>
    </message>
    <message>
        <source>top %1 %</source>
        <translation>верхние %1 %</translation>
    </message>
    <message>
        <source>bottom %1 % by total score</source>
        <translation>нижние %1 % по итоговому баллу</translation>
    </message>
    <message>
        <source>sd</source>
        <translation>СКО</translation>
    </message>
    <message>
        <source>intended_weight</source>
        <translation>задуманный вес</translation>
    </message>
    <message>
        <source>effective_weight</source>
        <translation>действующий вес</translation>
    </message>
    <message>
        <source>efficiency</source>
        <translation>эффективность</translation>
    </message>
    <message>
        <source>Mean score</source>
        <translation>Средний балл</translation>
    </message>
    <message>
        <source>Median score</source>
        <translation>Медиана баллов</translation>
    </message>
    <message>
        <source>Standard deviation</source>
        <translation>Стандартное отклонение</translation>
    </message>
    <message>
        <source>Skewness</source>
        <translation>Асимметрия</translation>
    </message>
    <message>
        <source>Kurtosis</source>
        <translation>Эксцесс</translation>
    </message>
    <message>
        <source>Coefficient of internal consistency (alpha, %)</source>
        <translation>Коэффициент внутренней согласованности (альфа, %)</translation>
    </message>
    <message>
        <source>Error ratio (%)</source>
        <translation>Доля ошибки (%)</translation>
    </message>
    <message>
        <source>Standard error of a score</source>
        <translation>Стандартная ошибка балла</translation>
    </message>
</context>
<context>
    <name>StatsCommand</name>
    <message>
        <source>%1: left out: a brief report holds no answers</source>
        <translation>%1: пропущен: в кратком отчёте нет ответов</translation>
    </message>
    <message>
        <source>tirvald-tool stats: the reports are of %1 tests with as many reports each: %2; --test names the one to analyse</source>
        <translation>tirvald-tool stats: отчёты относятся к разным тестам (%1) с равным числом отчётов: %2; --test указывает, какой анализировать</translation>
    </message>
    <message>
        <source>note: the reports are of %1 tests: %2; analysing %3 (--test names another)</source>
        <translation>примечание: отчёты относятся к разным тестам (%1): %2; анализируется %3 (--test указывает другой)</translation>
    </message>
    <message>
        <source>%1: left out: two of its questions share a code</source>
        <translation>%1: пропущен: у двух его вопросов один код</translation>
    </message>
    <message>
        <source>%1: left out: its questions differ from those of the other reports</source>
        <translation>%1: пропущен: его вопросы отличаются от вопросов других отчётов</translation>
    </message>
    <message>
        <source>tirvald-tool stats: %1 full report(s) of one test; an analysis needs 2 or more</source>
        <translation>tirvald-tool stats: подробных отчётов одного теста: %1; для анализа нужно 2 или больше</translation>
    </message>
    <message>
        <source>Write an HTML page with charts to FILE.</source>
        <translation>Записать страницу HTML с диаграммами в FILE.</translation>
    </message>
    <message>
        <source>Write the questions&apos; figures as CSV to FILE.</source>
        <translation>Записать показатели вопросов в CSV в FILE.</translation>
    </message>
    <message>
        <source>Write every figure as JSON to FILE.</source>
        <translation>Записать все показатели в JSON в FILE.</translation>
    </message>
    <message>
        <source>Analyse the reports of this test (as the test column of results names it) when the reports are of several.</source>
        <translation>Анализировать отчёты этого теста (как его называет столбец «test» команды results), когда отчёты относятся к нескольким тестам.</translation>
    </message>
    <message>
        <source>Full reports of one test, plain or scrambled, or folders holding them.</source>
        <translation>Подробные отчёты одного теста, открытые или упакованные, или каталоги с ними.</translation>
    </message>
    <message>
        <source>Item analysis over the full reports of one test: per question its facility, spread, weights, discrimination and efficiency, per answer who chose it, and the test&apos;s score distribution and reliability, as a table on stdout and in the files asked for. Brief reports and reports of other questions are named on stderr and left out; fewer than 2 reports left is exit code 1.</source>
        <translation>Анализ вопросов по подробным отчётам одного теста: для каждого вопроса лёгкость, разброс, веса, различение и эффективность, для каждого ответа - кто его выбрал, а для теста - распределение баллов и надёжность; таблицей в стандартный вывод и в заданные файлы. Краткие отчёты и отчёты с другими вопросами называются в стандартном потоке ошибок и пропускаются; если осталось меньше 2 отчётов - код выхода 1.</translation>
    </message>
</context>
<context>
    <name>ToolFiles</name>
    <message>
        <source>tirvald-tool: cannot write to the standard output</source>
        <translation>tirvald-tool: не удаётся писать в стандартный вывод</translation>
    </message>
    <message>
        <source>tirvald-tool: the output %1 is the input %2: nothing written</source>
        <translation>tirvald-tool: вывод «%1» совпадает с входным файлом «%2»: ничего не записано</translation>
    </message>
    <message>
        <source>(stdout)</source>
        <translation>(стандартный вывод)</translation>
    </message>
    <message>
        <source>tirvald-tool: cannot read %1: %2</source>
        <translation>tirvald-tool: не удаётся прочитать «%1»: %2</translation>
    </message>
</context>
<context>
    <name>UnpackCommand</name>
    <message>
        <source>--chunks prints JSON, which is always UTF-8</source>
        <translation>--chunks выводит JSON, а он всегда в UTF-8</translation>
    </message>
    <message>
        <source>no strings in it: not a scrambled string file</source>
        <translation>в нём нет строк: это не упакованный файл строк</translation>
    </message>
    <message>
        <source>The encoding of the text written</source>
        <translation>Кодировка записываемого текста</translation>
    </message>
    <message>
        <source>Print the strings as a JSON array (UTF-8) instead.</source>
        <translation>Вывести вместо этого строки массивом JSON (UTF-8).</translation>
    </message>
    <message>
        <source>A scrambled script or scrambled report.</source>
        <translation>Упакованный сценарий или упакованный отчёт.</translation>
    </message>
    <message>
        <source>The text file to write; stdout when absent or -.</source>
        <translation>Текстовый файл, который нужно записать; стандартный вывод, если он не указан или равен -.</translation>
    </message>
    <message>
        <source>Turns a scrambled string file (a script or a scrambled report) back into text: its strings joined with nothing between them.</source>
        <translation>Превращает упакованный файл строк (сценарий или упакованный отчёт) обратно в текст: его строки, соединённые без разделителей.</translation>
    </message>
</context>
<context>
    <name>check</name>
    <message>
        <source>the program rejects this script</source>
        <translation>программа не принимает этот сценарий</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>tirvald-tool: %1
Try &apos;tirvald-tool --help&apos;.</source>
        <translation>tirvald-tool: %1
См. «tirvald-tool --help».</translation>
    </message>
    <message>
        <source>tirvald-tool: no command given
Try &apos;tirvald-tool --help&apos;.</source>
        <translation>tirvald-tool: не указана команда
См. «tirvald-tool --help».</translation>
    </message>
    <message>
        <source>tirvald-tool: unknown command &apos;%1&apos;
Try &apos;tirvald-tool --help&apos;.</source>
        <translation>tirvald-tool: неизвестная команда «%1»
См. «tirvald-tool --help».</translation>
    </message>
    <message>
        <source>tirvald-tool: not enough memory for this input</source>
        <translation>tirvald-tool: не хватает памяти для этих входных данных</translation>
    </message>
    <message>
        <source>a readable script into a scrambled script file</source>
        <translation>читаемый сценарий в упакованный файл сценария</translation>
    </message>
    <message>
        <source>a scrambled string file back into text</source>
        <translation>упакованный файл строк обратно в текст</translation>
    </message>
    <message>
        <source>run the program&apos;s loader on a script</source>
        <translation>запустить на сценарии загрузчик программы</translation>
    </message>
    <message>
        <source>the loaded test as JSON</source>
        <translation>загруженный тест в JSON</translation>
    </message>
    <message>
        <source>a report file, plain or scrambled, as text</source>
        <translation>файл отчёта, открытый или упакованный, текстом</translation>
    </message>
    <message>
        <source>many report files into one CSV table</source>
        <translation>много файлов отчётов в одну таблицу CSV</translation>
    </message>
    <message>
        <source>the sittings journalled by the program</source>
        <translation>прохождения из журналов программы</translation>
    </message>
    <message>
        <source>a GIFT or Aiken question bank as a readable script</source>
        <translation>банк вопросов GIFT или Aiken в читаемый сценарий</translation>
    </message>
    <message>
        <source>a script&apos;s questions as a GIFT question bank</source>
        <translation>вопросы сценария в банк вопросов GIFT</translation>
    </message>
    <message>
        <source>item analysis of the full reports of one test</source>
        <translation>анализ вопросов по подробным отчётам одного теста</translation>
    </message>
    <message>
        <source>Usage: tirvald-tool COMMAND [options] [arguments]
       tirvald-tool --help | --version

Writes and checks test scripts for the Tirvald testing program and reads its reports.

Commands:
</source>
        <translation>Использование: tirvald-tool КОМАНДА [параметры] [аргументы]
               tirvald-tool --help | --version

Пишет и проверяет сценарии тестов для программы тестирования Tirvald
и читает её отчёты.

Команды:
</translation>
    </message>
    <message>
        <source>
Run &apos;tirvald-tool COMMAND --help&apos; for a command&apos;s options.
Exit codes: 0 success, 1 input rejected or invalid, 2 usage or file error.
</source>
        <translation>
Параметры команды: «tirvald-tool КОМАНДА --help».
Коды выхода: 0 - успех, 1 - вход отклонён или неверен,
2 - неверная командная строка или ошибка файла.
</translation>
    </message>
    <message>
        <source>The command to run.</source>
        <translation>Команда, которую нужно выполнить.</translation>
    </message>
</context>
</TS>
