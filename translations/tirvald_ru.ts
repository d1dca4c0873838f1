<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>tirvald::CExamApp</name>
    <message>
        <source>: this looks like a readable script; pack it first (tirvald-tool pack)</source>
        <translation>: похоже на читаемый сценарий; сначала упакуйте его (tirvald-tool pack)</translation>
    </message>
    <message>
        <source>cannot load the test script &quot;%1&quot;%2</source>
        <translation>не удаётся загрузить сценарий теста «%1»%2</translation>
    </message>
    <message>
        <source>the journal of this sitting stopped: %1</source>
        <translation>журнал этого тестирования остановлен: %1</translation>
    </message>
    <message>
        <source>Takes the computer-based test in SCRIPT (test.tst when none is given).</source>
        <translation>Проводит компьютерный тест из СЦЕНАРИЯ (без него - из test.tst).</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Показать эту справку и выйти.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Показать версию и выйти.</translation>
    </message>
    <message>
        <source>Lengthen every question&apos;s time limit by PERCENT (0 to %1) for this sitting.</source>
        <translation>Увеличить время каждого вопроса на ПРОЦЕНТ (от 0 до %1) для этого прохождения.</translation>
    </message>
    <message>
        <source>PERCENT</source>
        <translation>ПРОЦЕНТ</translation>
    </message>
    <message>
        <source>Keep the journals and report copies of the sittings in DIR (default: $TIRVALD_SITTINGS, else the sittings line of /etc/tirvald/tirvald.conf, else the user&apos;s data folder).</source>
        <translation>Вести журналы и копии отчётов прохождений в КАТАЛОГЕ (по умолчанию: $TIRVALD_SITTINGS, иначе строка sittings из /etc/tirvald/tirvald.conf, иначе каталог данных пользователя).</translation>
    </message>
    <message>
        <source>DIR</source>
        <translation>КАТАЛОГ</translation>
    </message>
    <message>
        <source>SCRIPT</source>
        <translation>СЦЕНАРИЙ</translation>
    </message>
    <message>
        <source>The test script; put -- before a path that starts with &quot;-&quot;.</source>
        <translation>Сценарий теста; перед путём, который начинается с «-», поставьте --.</translation>
    </message>
    <message>
        <source>[--] [SCRIPT]</source>
        <translation>[--] [СЦЕНАРИЙ]</translation>
    </message>
    <message>
        <source>--extra-time is given more than once</source>
        <translation>--extra-time задан больше одного раза</translation>
    </message>
    <message>
        <source>--extra-time takes a whole number of percent from 0 to %1, not &quot;%2&quot;</source>
        <translation>--extra-time принимает целое число процентов от 0 до %1, а не «%2»</translation>
    </message>
    <message numerus="yes">
        <source>%1 bytes</source>
        <translation>
            <numerusform>%1 байт</numerusform>
            <numerusform>%1 байта</numerusform>
            <numerusform>%1 байт</numerusform>
        </translation>
    </message>
</context>
</TS>
