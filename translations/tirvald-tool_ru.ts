<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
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
    <message>
        <source>Caution: figures from %1 participants vary a lot; %2</source>
        <translation>Осторожно: показатели по %1 участникам сильно колеблются; %2</translation>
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
</context>
</TS>
