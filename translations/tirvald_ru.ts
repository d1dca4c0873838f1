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
</context>
</TS>
