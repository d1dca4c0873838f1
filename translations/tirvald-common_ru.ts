<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>FileError</name>
    <message>
        <source>%1 contains an invalid path.</source>
        <translation>Путь «%1» неверен: папки нет или имя недопустимо.</translation>
    </message>
    <message>
        <source>Access to %1 was denied.</source>
        <translation>Нет доступа к «%1».</translation>
    </message>
    <message>
        <source>A sharing violation occurred while accessing %1.</source>
        <translation>«%1» занят другой программой.</translation>
    </message>
    <message>
        <source>Disk full while accessing %1.</source>
        <translation>Не удалось записать «%1»: диск заполнен или недоступен.</translation>
    </message>
    <message>
        <source>An unknown error occurred while accessing %1.</source>
        <translation>Неизвестная ошибка при записи «%1».</translation>
    </message>
</context>
<context>
    <name>FileWords</name>
    <message>
        <source>a test script</source>
        <translation>сценарий теста</translation>
    </message>
    <message>
        <source>a report</source>
        <translation>отчёт</translation>
    </message>
    <message>
        <source>a question bank</source>
        <translation>банк вопросов</translation>
    </message>
    <message>
        <source>a journal</source>
        <translation>журнал</translation>
    </message>
    <message>
        <source>a configuration file</source>
        <translation>файл настроек</translation>
    </message>
    <message>
        <source>a test file</source>
        <translation>файл теста</translation>
    </message>
    <message>
        <source>%1 GiB</source>
        <translation>%1 ГиБ</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 МиБ</translation>
    </message>
    <message numerus="yes">
        <source>%1 bytes</source>
        <translation>
            <numerusform>%1 байта</numerusform>
            <numerusform>%1 байт</numerusform>
            <numerusform>%1 байт</numerusform>
        </translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Нет такого файла или каталога</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Отказано в доступе</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Операция не позволена</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Это каталог</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Это не каталог</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>На устройстве не осталось свободного места</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Файловая система доступна только для чтения</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Слишком много уровней символьных ссылок</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Слишком длинное имя файла</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Слишком много открытых файлов</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Ошибка ввода-вывода</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>Устройство или ресурс занято</translation>
    </message>
    <message>
        <source>Text file busy</source>
        <translation>Текстовый файл занят</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>Нет такого устройства или адреса</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>Не удаётся выделить память</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Файл слишком велик</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>не обычный файл</translation>
    </message>
    <message>
        <source>larger than %1: not %2</source>
        <translation>больше %1: не %2</translation>
    </message>
    <message>
        <source>holds at least %1 strings in at most %2 bytes of text: not %3</source>
        <translation>строк в нём не меньше %1, а байтов текста в них не больше %2: не %3</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <translation>файл изменился во время чтения</translation>
    </message>
    <message>
        <source>not enough memory to read it</source>
        <translation>не хватает памяти, чтобы его прочесть</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Файл существует</translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation>Недопустимый аргумент</translation>
    </message>
    <message>
        <source>Too many open files in system</source>
        <translation>Слишком много открытых файлов в системе</translation>
    </message>
    <message>
        <source>No such device</source>
        <translation>Нет такого устройства</translation>
    </message>
    <message>
        <source>Invalid cross-device link</source>
        <translation>Неверная ссылка между устройствами</translation>
    </message>
    <message>
        <source>Directory not empty</source>
        <translation>Каталог не пуст</translation>
    </message>
    <message>
        <source>Resource temporarily unavailable</source>
        <translation>Ресурс временно недоступен</translation>
    </message>
    <message>
        <source>Interrupted system call</source>
        <translation>Прерван системный вызов</translation>
    </message>
    <message>
        <source>Bad file descriptor</source>
        <translation>Неправильный дескриптор файла</translation>
    </message>
    <message>
        <source>Broken pipe</source>
        <translation>Обрыв канала</translation>
    </message>
    <message>
        <source>Value too large for defined data type</source>
        <translation>Значение слишком велико для данного типа данных</translation>
    </message>
    <message>
        <source>No locks available</source>
        <translation>Нет доступных блокировок</translation>
    </message>
    <message>
        <source>Resource deadlock avoided</source>
        <translation>Предотвращена взаимная блокировка ресурсов</translation>
    </message>
    <message>
        <source>Function not implemented</source>
        <translation>Функция не реализована</translation>
    </message>
    <message>
        <source>Operation not supported</source>
        <translation>Операция не поддерживается</translation>
    </message>
    <message>
        <source>Too many links</source>
        <translation>Слишком много ссылок</translation>
    </message>
    <message>
        <source>Illegal seek</source>
        <translation>Недопустимое смещение в файле</translation>
    </message>
    <message>
        <source>Inappropriate ioctl for device</source>
        <translation>Неподходящая для устройства операция ввода-вывода</translation>
    </message>
    <message>
        <source>Invalid or incomplete multibyte or wide character</source>
        <translation>Недопустимый или неполный многобайтный или широкий символ</translation>
    </message>
    <message>
        <source>Bad address</source>
        <translation>Неправильный адрес</translation>
    </message>
    <message>
        <source>Connection timed out</source>
        <translation>Время ожидания соединения истекло</translation>
    </message>
    <message>
        <source>Transport endpoint is not connected</source>
        <translation>Конечная точка передачи не подключена</translation>
    </message>
    <message>
        <source>Network is down</source>
        <translation>Сеть не работает</translation>
    </message>
    <message>
        <source>Network is unreachable</source>
        <translation>Сеть недоступна</translation>
    </message>
    <message>
        <source>No route to host</source>
        <translation>Нет маршрута до узла</translation>
    </message>
    <message>
        <source>Connection reset by peer</source>
        <translation>Соединение сброшено другой стороной</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>В соединении отказано</translation>
    </message>
    <message>
        <source>Software caused connection abort</source>
        <translation>Соединение разорвано программой</translation>
    </message>
    <message>
        <source>Operation canceled</source>
        <translation>Операция отменена</translation>
    </message>
    <message>
        <source>No buffer space available</source>
        <translation>Нет свободного места в буфере</translation>
    </message>
    <message>
        <source>system error %1 (%2)</source>
        <translation>системная ошибка %1 (%2)</translation>
    </message>
</context>
<context>
    <name>ScriptFinding</name>
    <message>
        <source>error</source>
        <translation>ошибка</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>предупреждение</translation>
    </message>
    <message>
        <source>note</source>
        <translation>примечание</translation>
    </message>
    <message>
        <source> (after the first error)</source>
        <translation> (после первой ошибки)</translation>
    </message>
    <message>
        <source>the file holds no script text</source>
        <translation>в файле нет текста сценария</translation>
    </message>
    <message>
        <source>the script ends without &quot;тест&quot;, which opens the test</source>
        <translation>сценарий кончается без «тест», который открывает тест</translation>
    </message>
    <message>
        <source>the script ends without &quot;/тест&quot;, which closes the test</source>
        <translation>сценарий кончается без «/тест», который закрывает тест</translation>
    </message>
    <message>
        <source>the script ends before a &quot;&gt;&quot; accepts it: after &quot;/тест&quot; a &quot;&gt;&quot; must end a tag that closes no question and no answer</source>
        <translation>сценарий кончается раньше, чем его принимает «&gt;»: после «/тест» должен стоять «&gt;», закрывающий тег, который не закрывает ни вопрос, ни ответ</translation>
    </message>
    <message>
        <source>&quot;%1&quot; opens a tag while the tag before it is still open (a &quot;&gt;&quot; is missing)</source>
        <translation>«%1» открывает тег, когда предыдущий тег ещё открыт (не хватает «&gt;»)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; appears a second time</source>
        <translation>«%1» встречается второй раз</translation>
    </message>
    <message>
        <source>&quot;%1&quot; opens a question inside a question: the one before is not closed by &quot;/вопрос&quot; and &quot;&gt;&quot;</source>
        <translation>«%1» открывает вопрос внутри вопроса: предыдущий не закрыт «/вопрос» и «&gt;»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; follows an &quot;=&quot; that still awaits its value</source>
        <translation>«%1» стоит после «=», который ещё ждёт значения</translation>
    </message>
    <message>
        <source>&quot;%1&quot; closes a tag, but no tag is open (a &quot;&lt;&quot; is missing)</source>
        <translation>«%1» закрывает тег, но открытого тега нет (не хватает «&lt;»)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; appears again before a &quot;&gt;&quot; has ended the question it closed</source>
        <translation>«%1» встречается снова, прежде чем «&gt;» завершил закрытый им вопрос</translation>
    </message>
    <message>
        <source>&quot;%1&quot; appears again before a &quot;&gt;&quot; has ended the answer it closed</source>
        <translation>«%1» встречается снова, прежде чем «&gt;» завершил закрытый им ответ</translation>
    </message>
    <message>
        <source>&quot;%1&quot; opens an answer inside an answer: the one before is not closed by &quot;/ответ&quot; and &quot;&gt;&quot;</source>
        <translation>«%1» открывает ответ внутри ответа: предыдущий не закрыт «/ответ» и «&gt;»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; appears again while it still awaits its value (&quot;=&quot; and a value)</source>
        <translation>«%1» встречается снова, пока ещё ждёт значения («=» и значение)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; stands outside a question</source>
        <translation>«%1» стоит вне вопроса</translation>
    </message>
    <message>
        <source>&quot;%1&quot; comes before &quot;тест&quot;: settings of the report belong to the test</source>
        <translation>«%1» стоит раньше «тест»: настройки отчёта относятся к тесту</translation>
    </message>
    <message>
        <source>&quot;%1&quot; stands inside a question: settings of the report belong to the test</source>
        <translation>«%1» стоит внутри вопроса: настройки отчёта относятся к тесту</translation>
    </message>
    <message>
        <source>&quot;%1&quot; stands inside an answer: settings of the report belong to the test</source>
        <translation>«%1» стоит внутри ответа: настройки отчёта относятся к тесту</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ends a question that lacks a non-zero value for: %2</source>
        <translation>«%1» закрывает вопрос, у которого нет ненулевого значения для: %2</translation>
    </message>
    <message>
        <source>text that no question or answer takes is left over</source>
        <translation>остался текст, который не вошёл ни в вопрос, ни в ответ</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ends no answer of a question, so nothing is kept</source>
        <translation>«%1» не закрывает ни одного ответа вопроса, поэтому ничего не сохраняется</translation>
    </message>
    <message>
        <source>the question has no answers</source>
        <translation>у вопроса нет ответов</translation>
    </message>
    <message>
        <source>the question of type &quot;один&quot; has %1 correct answers instead of exactly one</source>
        <translation>у вопроса типа «один» верных ответов: %1, а должен быть ровно один</translation>
    </message>
    <message>
        <source>&quot;%1&quot; follows the &quot;&gt;&quot; that accepted the script and is ignored</source>
        <translation>«%1» стоит после «&gt;», который принял сценарий, и не учитывается</translation>
    </message>
    <message>
        <source>%1 more findings after the first error are not listed</source>
        <translation>ещё замечаний после первой ошибки, не показанных здесь: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; after &quot;=&quot; is read as the keyword, not as a value: a value cannot be a keyword; write the value otherwise</source>
        <translation>«%1» после «=» читается как ключевое слово, а не как значение: значение не может быть ключевым словом; запишите значение иначе</translation>
    </message>
    <message>
        <source>to write &quot;&gt;&quot; in a text, write «›» instead (and «‹» for &quot;&lt;&quot;)</source>
        <translation>чтобы написать «&gt;» в тексте, пишите вместо него «›» (и «‹» вместо «&lt;»)</translation>
    </message>
    <message>
        <source>this &quot;&lt;&quot; opens a tag that holds no keyword: a &quot;&lt;&quot; in a text cuts the text here and drops everything up to the next &quot;&gt;&quot;; write «‹» for &quot;&lt;&quot; and «›» for &quot;&gt;&quot; in a text</source>
        <translation>этот «&lt;» открывает тег без ключевого слова: «&lt;» в тексте обрывает текст здесь и отбрасывает всё до следующего «&gt;»; пишите в тексте «‹» вместо «&lt;» и «›» вместо «&gt;»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; takes the blank after &quot;=&quot; as its value: write &quot;%1=&quot; and the value with no blank between</source>
        <translation>«%1» берёт пробел после «=» как своё значение: пишите «%1=» и значение без пробела между ними</translation>
    </message>
    <message>
        <source>the time &quot;%1&quot; is read as %2 s: a time is one whole number and one unit, here «%3»</source>
        <translation>время «%1» читается как %2 с: время — одно целое число и одна единица, здесь «%3»</translation>
    </message>
    <message>
        <source>the time &quot;%1&quot; is read as %2 s: a time is one whole number and one unit, as «90с» or «2м»</source>
        <translation>время «%1» читается как %2 с: время — одно целое число и одна единица, например «90с» или «2м»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2 seconds, more than the program holds: it wraps to %3</source>
        <translation>«%1» — это %2 с, больше, чем вмещает программа: значение переходит в %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2 seconds, more than the program holds: it wraps to %3, and the question is never shown</source>
        <translation>«%1» — это %2 с, больше, чем вмещает программа: значение переходит в %3, и вопрос никогда не показывается</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2 points, more than the program holds: it wraps to %3</source>
        <translation>«%1» — это число баллов %2, больше, чем вмещает программа: значение переходит в %3</translation>
    </message>
    <message>
        <source>the time limit &quot;%1&quot; is not positive: the question is never shown</source>
        <translation>время на вопрос «%1» не больше нуля: вопрос никогда не показывается</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is read as %2 points: a right answer would lower the score; points are a whole number above 0</source>
        <translation>«%1» читается как %2 (баллы): верный ответ снижал бы оценку; баллы — целое число больше 0</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is read as %2 points: points are a whole number above 0, written in digits only</source>
        <translation>«%1» читается как %2 (баллы): баллы — целое число больше 0, записанное только цифрами</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no question type: the question&apos;s type stays undefined and participants cannot answer it; use &quot;%2&quot; or &quot;%3&quot;</source>
        <translation>«%1» — не тип вопроса: тип вопроса остаётся неопределённым, и участники не смогут на него ответить; используйте «%2» или «%3»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no question type (it %4): the question&apos;s type stays undefined and participants cannot answer it; use &quot;%2&quot; or &quot;%3&quot;</source>
        <translation>«%1» — не тип вопроса (%4): тип вопроса остаётся неопределённым, и участники не смогут на него ответить; используйте «%2» или «%3»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no report mode and is ignored; use &quot;%2&quot;, &quot;%3&quot; or &quot;%4&quot;</source>
        <translation>«%1» — не вид отчёта и не учитывается; используйте «%2», «%3» или «%4»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no report mode and is ignored (it %5); use &quot;%2&quot;, &quot;%3&quot; or &quot;%4&quot;</source>
        <translation>«%1» — не вид отчёта и не учитывается (%5); используйте «%2», «%3» или «%4»</translation>
    </message>
    <message>
        <source>the file name &quot;%1&quot; ends at the blank before &quot;%2&quot;, which is ignored: a file name cannot hold a blank; write it without, as «%1_%2»</source>
        <translation>имя файла «%1» кончается на пробеле перед «%2», который не учитывается: в имени файла не может быть пробела; пишите без него, например «%1_%2»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; stands outside a question and is ignored</source>
        <translation>«%1» стоит вне вопроса и не учитывается</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no keyword and is ignored: an answer without «верно» is a wrong answer</source>
        <translation>«%1» — не ключевое слово и не учитывается: ответ без «верно» — неверный ответ</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in a tag is neither a keyword nor a value and is ignored</source>
        <translation>«%1» в теге — ни ключевое слово, ни значение, и не учитывается</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no keyword and is ignored: it %2</source>
        <translation>«%1» — не ключевое слово и не учитывается: %2</translation>
    </message>
    <message>
        <source>a word of %1 characters without a blank: &quot;%2&quot;</source>
        <translation>слово без пробелов длиной %1 (знаков): «%2»</translation>
    </message>
    <message>
        <source>text outside any question or answer: participants see it as the start of the next question&apos;s text</source>
        <translation>текст вне вопросов и ответов: участники увидят его как начало текста следующего вопроса</translation>
    </message>
    <message>
        <source>text after an answer: participants see it as the start of the next answer&apos;s or question&apos;s text</source>
        <translation>текст после ответа: участники увидят его как начало текста следующего ответа или вопроса</translation>
    </message>
    <message>
        <source>the line break before &quot;%1&quot; vanishes and runs it into &quot;%2&quot;: end the line before with a blank</source>
        <translation>перевод строки перед «%1» пропадает, и слово сливается с «%2»: закончите предыдущую строку пробелом</translation>
    </message>
    <message>
        <source>the question has more than %1 answers: only the last %1 can be scored</source>
        <translation>у вопроса больше %1 ответов: оцениваться могут только последние %1</translation>
    </message>
    <message>
        <source>the question of type &quot;несколько&quot; has no correct answer: it credits an empty answer and fails anyone who ticks; mark the right answers «верно»</source>
        <translation>у вопроса типа «несколько» нет верного ответа: засчитывается пустой ответ, а любая отметка — ошибка; отметьте верные ответы словом «верно»</translation>
    </message>
    <message>
        <source>the question has no &quot;тип&quot;: participants see &quot;Тип вопроса не определен...&quot; and cannot answer it; add тип=один or тип=несколько</source>
        <translation>у вопроса нет «тип»: участники увидят «Тип вопроса не определен...» и не смогут ответить; добавьте тип=один или тип=несколько</translation>
    </message>
    <message>
        <source>an earlier question has the code %1 too: results would add both into one column; give each question its own code</source>
        <translation>у одного из предыдущих вопросов тоже код %1: в результатах оба попадут в один столбец; дайте каждому вопросу свой код</translation>
    </message>
    <message>
        <source>this word is not &quot;%1&quot;, so the question has none</source>
        <translation>это слово — не «%1», поэтому у вопроса его нет</translation>
    </message>
    <message>
        <source>the question begins here and gives no &quot;%1&quot;</source>
        <translation>вопрос начинается здесь, и в нём нет «%1»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no &quot;=&quot; and value</source>
        <translation>у «%1» нет «=» и значения</translation>
    </message>
    <message>
        <source>&quot;%1&quot; takes the blank after &quot;=&quot; as its value, which reads as 0</source>
        <translation>«%1» берёт пробел после «=» как своё значение, и оно читается как 0</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ends in a Latin «%2», not a Cyrillic unit: write «с» for seconds or «м» for minutes</source>
        <translation>«%1» кончается латинской «%2», а не кириллической единицей: пишите «с» для секунд или «м» для минут</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no time the program reads: write «%2»</source>
        <translation>«%1» — не время, которое читает программа: пишите «%2»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no unit: write «%1с» for seconds or «%1м» for minutes</source>
        <translation>у «%1» нет единицы: пишите «%1с» для секунд или «%1м» для минут</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no time the program reads: write a whole number and «с» for seconds or «м» for minutes, as «90с»</source>
        <translation>«%1» — не время, которое читает программа: пишите целое число и «с» для секунд или «м» для минут, например «90с»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is given &quot;%2&quot;, which reads as 0</source>
        <translation>у «%1» значение «%2», и оно читается как 0</translation>
    </message>
    <message>
        <source>the total time of the questions wraps to %1 s, which the summary shows</source>
        <translation>общее время вопросов переходит в %1 с, и сводка показывает это число</translation>
    </message>
    <message>
        <source>&quot;отчет&quot; is given but no &quot;файл&quot;: no report is written; add файл= and a file name</source>
        <translation>«отчет» задан, а «файл» нет: отчёт не пишется; добавьте файл= и имя файла</translation>
    </message>
    <message>
        <source>the test writes no report file (no &quot;файл=&quot;): its results are kept only in the sittings folder</source>
        <translation>тест не пишет файл отчёта (нет «файл=»): его результаты хранятся только в папке сеансов</translation>
    </message>
    <message>
        <source>the report file &quot;%1&quot; would overwrite the script itself: name another file</source>
        <translation>файл отчёта «%1» затёр бы сам сценарий: назовите другой файл</translation>
    </message>
    <message>
        <source>the report file &quot;%1&quot; would overwrite a packed test: name another file</source>
        <translation>файл отчёта «%1» затёр бы упакованный тест: назовите другой файл</translation>
    </message>
    <message>
        <source>the report file &quot;%1&quot; would overwrite the journal the sittings keep: name another file</source>
        <translation>файл отчёта «%1» затёр бы журнал сеансов: назовите другой файл</translation>
    </message>
    <message>
        <source>&quot;нет&quot; does not stop the report: with &quot;файл&quot; it is written in the full layout; leave out &quot;файл&quot; for no report</source>
        <translation>«нет» не отменяет отчёт: с «файл» он пишется в полном виде; чтобы отчёта не было, уберите «файл»</translation>
    </message>
    <message>
        <source>looks like «%1» typed with a Latin %2</source>
        <translation>похоже на «%1», набранное с латинскими буквами: %2</translation>
    </message>
    <message>
        <source>is written «%1», with «е» for «ё»</source>
        <translation>пишется «%1», через «е» вместо «ё»</translation>
    </message>
    <message>
        <source>is written «%1» in lower case</source>
        <translation>пишется «%1» строчными буквами</translation>
    </message>
    <message>
        <source>looks like a misspelt «%1»</source>
        <translation>похоже на «%1» с опечаткой</translation>
    </message>
    <message>
        <source>&quot;время&quot; (a number with &quot;м&quot; or &quot;с&quot; after it)</source>
        <translation>«время» (число и после него «м» или «с»)</translation>
    </message>
    <message>
        <source>&quot;баллы&quot;</source>
        <translation>«баллы»</translation>
    </message>
    <message>
        <source>&quot;код&quot;</source>
        <translation>«код»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is read as %2 point: a right answer would lower the score; points are a whole number above 0</source>
        <translation>«%1» читается как %2 (баллы): верный ответ снижал бы оценку; баллы — целое число больше 0</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is read as %2 point: points are a whole number above 0, written in digits only</source>
        <translation>«%1» читается как %2 (баллы): баллы — целое число больше 0, записанное только цифрами</translation>
    </message>
    <message>
        <source> (and 1 finding that follows from it)</source>
        <translation> (и 1 замечание, которое из этого следует)</translation>
    </message>
    <message>
        <source> (and %1 findings that follow from it)</source>
        <translation> (и следующие из этого замечания: %1)</translation>
    </message>
    <message>
        <source> (and 1 finding here that follows from it)</source>
        <translation> (и 1 замечание здесь, которое из этого следует)</translation>
    </message>
    <message>
        <source> (and %1 findings here that follow from it)</source>
        <translation> (и следующие из этого замечания здесь: %1)</translation>
    </message>
</context>
<context>
    <name>SittingWords</name>
    <message>
        <source>record %1 is damaged</source>
        <translation>запись %1 журнала повреждена</translation>
    </message>
    <message>
        <source>the journal has no header</source>
        <translation>у журнала нет заголовка</translation>
    </message>
    <message>
        <source>no journal</source>
        <translation>журнала нет</translation>
    </message>
    <message>
        <source>the journal is too large</source>
        <translation>журнал слишком велик</translation>
    </message>
    <message>
        <source>the journal cannot be read</source>
        <translation>журнал не читается</translation>
    </message>
    <message>
        <source>the journal does not fit the test</source>
        <translation>журнал не подходит к тесту</translation>
    </message>
    <message>
        <source>the sitting is finished</source>
        <translation>тестирование завершено</translation>
    </message>
    <message>
        <source>the sitting is not abandoned</source>
        <translation>тестирование не прекращено</translation>
    </message>
    <message>
        <source>the script cannot be read</source>
        <translation>сценарий не читается</translation>
    </message>
    <message>
        <source>the script is not the one the sitting took: its bytes differ</source>
        <translation>это не тот сценарий, по которому шло тестирование: его байты другие</translation>
    </message>
    <message>
        <source>the script cannot be loaded</source>
        <translation>сценарий не загружается</translation>
    </message>
    <message>
        <source>the script does not fit the journal&apos;s order of questions</source>
        <translation>сценарий не подходит к порядку вопросов в журнале</translation>
    </message>
</context>
</TS>
