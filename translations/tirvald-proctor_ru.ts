<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ResultsCollection</name>
    <message>
        <source>No sitting of %1 has finished.</source>
        <translation>Ни один сеанс теста %1 не завершён.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Watches the sittings of a sittings folder as they go on.</source>
        <translation>Показывает сеансы папки сеансов по ходу тестирования.</translation>
    </message>
    <message>
        <source>The sittings folder (default: the one the test program uses).</source>
        <translation>Папка сеансов (по умолчанию та, что у программы тестирования).</translation>
    </message>
</context>
<context>
    <name>tirvald::proctor::ProctorWindow</name>
    <message>
        <source>(none)</source>
        <translation>(нет)</translation>
    </message>
    <message>
        <source>Group filter</source>
        <translation>Отбор по группе</translation>
    </message>
    <message>
        <source>Test filter</source>
        <translation>Отбор по тесту</translation>
    </message>
    <message>
        <source>State filter</source>
        <translation>Отбор по состоянию</translation>
    </message>
    <message>
        <source>&amp;Group:</source>
        <translation>&amp;Группа:</translation>
    </message>
    <message>
        <source>&amp;Test:</source>
        <translation>&amp;Тест:</translation>
    </message>
    <message>
        <source>&amp;State:</source>
        <translation>&amp;Состояние:</translation>
    </message>
    <message>
        <source>all states</source>
        <translation>все состояния</translation>
    </message>
    <message>
        <source>Sittings</source>
        <translation>Сеансы</translation>
    </message>
    <message>
        <source>Sitting &amp;details</source>
        <translation>&amp;Подробно о сеансе</translation>
    </message>
    <message>
        <source>Sitting details</source>
        <translation>Подробно о сеансе</translation>
    </message>
    <message>
        <source>&amp;Collect results</source>
        <translation>&amp;Собрать результаты</translation>
    </message>
    <message>
        <source>Collect results</source>
        <translation>Собрать результаты</translation>
    </message>
    <message>
        <source>Sittings folder: %1</source>
        <translation>Папка сеансов: %1</translation>
    </message>
    <message>
        <source>Sittings folder</source>
        <translation>Папка сеансов</translation>
    </message>
    <message>
        <source>all groups</source>
        <translation>все группы</translation>
    </message>
    <message>
        <source>all tests</source>
        <translation>все тесты</translation>
    </message>
    <message>
        <source>Tirvald proctor</source>
        <translation>Tirvald: наблюдение</translation>
    </message>
    <message numerus="yes">
        <source>Tirvald proctor: %n sitting(s) silent or interrupted</source>
        <translation>
            <numerusform>Tirvald: наблюдение — %n сеанс молчит или прерван</numerusform>
            <numerusform>Tirvald: наблюдение — %n сеанса молчат или прерваны</numerusform>
            <numerusform>Tirvald: наблюдение — %n сеансов молчат или прерваны</numerusform>
        </translation>
    </message>
    <message>
        <source>Choose a test in the filter or a sitting of it first.</source>
        <translation>Сначала выберите тест в отборе или сеанс этого теста.</translation>
    </message>
    <message>
        <source>Folder for the results of %1</source>
        <translation>Папка для результатов теста %1</translation>
    </message>
    <message>
        <source>Finished sittings of %1: %2</source>
        <translation>Завершённых сеансов теста %1: %2</translation>
    </message>
    <message>
        <source>Results table: %1</source>
        <translation>Таблица результатов: %1</translation>
    </message>
    <message>
        <source>Stats page: %1</source>
        <translation>Страница статистики: %1</translation>
    </message>
    <message>
        <source>Collected results</source>
        <translation>Собранные результаты</translation>
    </message>
    <message>
        <source>File system: cannot be tried out here (no file can be made)</source>
        <translation>Файловая система: проверить нельзя (файл здесь не создаётся)</translation>
    </message>
    <message>
        <source>File system: locks reach every station</source>
        <translation>Файловая система: блокировки видны всем станциям</translation>
    </message>
    <message>
        <source>File system: locks reach this computer only; states come from the journals&apos; records</source>
        <translation>Файловая система: блокировки видны только этому компьютеру; состояния — по записям журналов</translation>
    </message>
    <message>
        <source>File system: no locks; states come from the journals&apos; records</source>
        <translation>Файловая система: блокировок нет; состояния — по записям журналов</translation>
    </message>
    <message>
        <source>What the folder&apos;s file system honours</source>
        <translation>Что поддерживает файловая система папки</translation>
    </message>
</context>
<context>
    <name>tirvald::proctor::SittingDetailsDialog</name>
    <message>
        <source>Sitting of %1</source>
        <translation>Сеанс участника %1</translation>
    </message>
    <message>
        <source>Sitting details</source>
        <translation>Подробно о сеансе</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>tirvald::proctor::SittingsTableModel</name>
    <message>
        <source>running</source>
        <translation>идёт</translation>
    </message>
    <message>
        <source>silent</source>
        <translation>молчит</translation>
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
        <source>journal damaged</source>
        <translation>журнал повреждён</translation>
    </message>
    <message numerus="yes">
        <source>finished, %1 of %2 points (%3%)</source>
        <translation>
            <numerusform>завершено, %1 из %2 балла (%3%)</numerusform>
            <numerusform>завершено, %1 из %2 баллов (%3%)</numerusform>
            <numerusform>завершено, %1 из %2 баллов (%3%)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
    <message>
        <source>Participant</source>
        <translation>Участник</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Станция</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Вопрос</translation>
    </message>
    <message>
        <source>Answered</source>
        <translation>Отвечено</translation>
    </message>
    <message>
        <source>Time used</source>
        <translation>Затрачено</translation>
    </message>
    <message>
        <source>Time left</source>
        <translation>Осталось</translation>
    </message>
    <message>
        <source>Last record</source>
        <translation>Последняя запись</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Participant: %1</source>
        <translation>Участник: %1</translation>
    </message>
    <message>
        <source>Group: %1</source>
        <translation>Группа: %1</translation>
    </message>
    <message>
        <source>Code: %1</source>
        <translation>Код: %1</translation>
    </message>
    <message>
        <source>Test: %1</source>
        <translation>Тест: %1</translation>
    </message>
    <message>
        <source>State: %1</source>
        <translation>Состояние: %1</translation>
    </message>
    <message>
        <source>Sitting: %1</source>
        <translation>Сеанс: %1</translation>
    </message>
    <message>
        <source>Journal: %1</source>
        <translation>Журнал: %1</translation>
    </message>
    <message>
        <source>Started at station: %1</source>
        <translation>Начат на станции: %1</translation>
    </message>
    <message>
        <source>Moved to station: %1</source>
        <translation>Перенесён на станцию: %1</translation>
    </message>
    <message>
        <source>Answers as recorded:</source>
        <translation>Ответы по журналу:</translation>
    </message>
    <message>
        <source>not answered</source>
        <translation>нет ответа</translation>
    </message>
    <message>
        <source>answers %1</source>
        <translation>ответы %1</translation>
    </message>
    <message>
        <source>answer mask %1</source>
        <translation>маска ответа %1</translation>
    </message>
    <message>
        <source>%1. question code %2: %3, %4 s</source>
        <translation>%1. вопрос код %2: %3, %4 с</translation>
    </message>
    <message>
        <source>Report:</source>
        <translation>Отчёт:</translation>
    </message>
    <message>
        <source>The report cannot be read: %1</source>
        <translation>Отчёт не читается: %1</translation>
    </message>
</context>
</TS>
