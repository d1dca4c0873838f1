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
