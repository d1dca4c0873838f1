<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ScriptFile</name>
    <message>
        <source>a NUL character cannot be kept in a script</source>
        <translation>знак NUL не может храниться в сценарии</translation>
    </message>
</context>
<context>
    <name>TestTrial</name>
    <message>
        <source>No folder could be made for trying the test.</source>
        <translation>Не удалось создать папку для пробного прохождения теста.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Writes and checks Tirvald test scripts as they are typed.</source>
        <translation>Пишет и проверяет сценарии тестов Tirvald по мере набора.</translation>
    </message>
    <message>
        <source>The script to open.</source>
        <translation>Сценарий, который открыть.</translation>
    </message>
</context>
<context>
    <name>tirvald::editor::CEditorWindow</name>
    <message>
        <source>Test scripts (*.txt *.tvs);;Packed tests (*.tst);;All files (*)</source>
        <translation>Сценарии тестов (*.txt *.tvs);;Упакованные тесты (*.tst);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Ошибки</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Место</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>Problem count</source>
        <translation>Число ошибок</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Новый</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Открыть...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Сохранить &amp;как...</translation>
    </message>
    <message>
        <source>Save and &amp;pack</source>
        <translation>Сохранить и &amp;упаковать</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>&amp;Check</source>
        <translation>Про&amp;верка</translation>
    </message>
    <message>
        <source>&amp;Next problem</source>
        <translation>&amp;Следующая ошибка</translation>
    </message>
    <message>
        <source>&amp;Previous problem</source>
        <translation>&amp;Предыдущая ошибка</translation>
    </message>
    <message>
        <source>Problems &amp;panel</source>
        <translation>&amp;Панель ошибок</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Без имени</translation>
    </message>
    <message>
        <source>%1[*] - Tirvald script editor</source>
        <translation>%1[*] — редактор тестов Tirvald</translation>
    </message>
    <message>
        <source>No problems</source>
        <translation>Ошибок нет</translation>
    </message>
    <message>
        <source>Problems: %1</source>
        <translation>Ошибок: %1</translation>
    </message>
    <message>
        <source>Open a test script</source>
        <translation>Открыть сценарий теста</translation>
    </message>
    <message>
        <source>Save the test script</source>
        <translation>Сохранить сценарий теста</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Сохранено: %1</translation>
    </message>
    <message>
        <source>Packing refuses this script:

%1

Write the test file anyway?</source>
        <translation>Упаковка отказывается от этого сценария:

%1

Всё равно записать файл теста?</translation>
    </message>
    <message>
        <source>Packed into %1</source>
        <translation>Упаковано в %1</translation>
    </message>
    <message>
        <source>The script has unsaved changes. Save them?</source>
        <translation>В сценарии есть несохранённые изменения. Сохранить их?</translation>
    </message>
    <message>
        <source>Question outline</source>
        <translation>Структура вопросов</translation>
    </message>
    <message>
        <source>Outline totals</source>
        <translation>Итоги структуры</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Структура</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Вставка</translation>
    </message>
    <message>
        <source>New &amp;question</source>
        <translation>&amp;Новый вопрос</translation>
    </message>
    <message>
        <source>&amp;Outline</source>
        <translation>&amp;Структура</translation>
    </message>
    <message>
        <source>Questions: %1, time: %2 s, points: %3</source>
        <translation>Вопросов: %1, время: %2 с, баллов: %3</translation>
    </message>
    <message>
        <source>Question text</source>
        <translation>Текст вопроса</translation>
    </message>
    <message>
        <source>Right answer</source>
        <translation>Верный ответ</translation>
    </message>
    <message>
        <source>Wrong answer</source>
        <translation>Неверный ответ</translation>
    </message>
    <message>
        <source>A copy of unsaved work on this script was kept when the editor last stopped. Recover it?</source>
        <translation>При прошлой остановке редактора сохранилась копия несохранённой работы над этим сценарием. Восстановить её?</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Найти...</translation>
    </message>
    <message>
        <source>Find &amp;next</source>
        <translation>Найти &amp;далее</translation>
    </message>
    <message>
        <source>Find &amp;previous</source>
        <translation>Найти &amp;ранее</translation>
    </message>
    <message>
        <source>&amp;Go to line...</source>
        <translation>&amp;Перейти к строке...</translation>
    </message>
    <message>
        <source>Go to line</source>
        <translation>Перейти к строке</translation>
    </message>
    <message>
        <source>Line:</source>
        <translation>Строка:</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>&amp;Крупнее</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>&amp;Мельче</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Найти:</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not in the text</source>
        <translation>«%1» в тексте нет</translation>
    </message>
    <message>
        <source>Import a question bank</source>
        <translation>Импорт банка вопросов</translation>
    </message>
    <message>
        <source>Import &amp;GIFT...</source>
        <translation>Импорт &amp;GIFT...</translation>
    </message>
    <message>
        <source>GIFT banks (*.gift *.txt);;All files (*)</source>
        <translation>Банки GIFT (*.gift *.txt);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Import &amp;Aiken...</source>
        <translation>Импорт &amp;Aiken...</translation>
    </message>
    <message>
        <source>Aiken banks (*.txt);;All files (*)</source>
        <translation>Банки Aiken (*.txt);;Все файлы (*)</translation>
    </message>
    <message>
        <source>&amp;Export GIFT...</source>
        <translation>&amp;Экспорт в GIFT...</translation>
    </message>
    <message>
        <source>Export a GIFT bank</source>
        <translation>Экспорт банка GIFT</translation>
    </message>
    <message>
        <source>GIFT banks (*.gift)</source>
        <translation>Банки GIFT (*.gift)</translation>
    </message>
    <message>
        <source>Exported to %1</source>
        <translation>Экспортировано в %1</translation>
    </message>
    <message>
        <source>Open &amp;recent</source>
        <translation>&amp;Недавние файлы</translation>
    </message>
    <message>
        <source>&amp;Try the test</source>
        <translation>Пройти &amp;тест</translation>
    </message>
    <message>
        <source>The participant program tirvald is neither beside the editor nor on the PATH.</source>
        <translation>Программа участника tirvald не найдена ни рядом с редактором, ни в PATH.</translation>
    </message>
    <message>
        <source>The test is being tried already.</source>
        <translation>Тест уже проходится.</translation>
    </message>
    <message>
        <source>The test cannot be tried:

%1</source>
        <translation>Тест нельзя пройти:

%1</translation>
    </message>
    <message>
        <source>Trying the test...</source>
        <translation>Прохождение теста...</translation>
    </message>
    <message>
        <source>The try ended without a report.</source>
        <translation>Прохождение закончилось без отчёта.</translation>
    </message>
    <message>
        <source>The participant program %1 could not be started.</source>
        <translation>Не удалось запустить программу участника %1.</translation>
    </message>
    <message>
        <source>Report of the try</source>
        <translation>Отчёт о прохождении</translation>
    </message>
    <message>
        <source>R&amp;eplace...</source>
        <translation>&amp;Заменить...</translation>
    </message>
    <message>
        <source>Replaced: %1</source>
        <translation>Заменено: %1</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Ви&amp;д</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Просмотр</translation>
    </message>
    <message>
        <source>Opening %1...</source>
        <translation>Открывается %1...</translation>
    </message>
    <message>
        <source>Opening %1... %2%</source>
        <translation>Открывается %1... %2%</translation>
    </message>
    <message>
        <source>The script is still being opened.</source>
        <translation>Сценарий ещё открывается.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cancel opening</source>
        <translation>Отменить открытие</translation>
    </message>
    <message>
        <source>Opening %1 cancelled</source>
        <translation>Открытие %1 отменено</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Проверка...</translation>
    </message>
    <message>
        <source>NUL characters kept out of the text, which a script cannot hold: %1</source>
        <translation>Знаки NUL, которых не может быть в сценарии, не попали в текст: %1</translation>
    </message>
    <message>
        <source>NUL characters back in the text, which a script cannot hold: %1. Saving refuses them.</source>
        <translation>В тексте снова знаки NUL, которых не может быть в сценарии: %1. Сохранить текст с ними нельзя.</translation>
    </message>
    <message>
        <source>%1 holds NUL characters, which a script cannot hold: %2, the first at line %3, column %4. They were taken out of the text; the file stays as it is until you save.</source>
        <translation>В файле %1 есть знаки NUL, которых не может быть в сценарии: %2, первый в строке %3, столбце %4. Они убраны из текста; файл останется прежним, пока вы его не сохраните.</translation>
    </message>
    <message>
        <source>The participant program crashed.</source>
        <translation>Программа участника завершилась аварийно.</translation>
    </message>
    <message>
        <source>The participant program ended with exit code %1.</source>
        <translation>Программа участника завершилась с кодом %1.</translation>
    </message>
    <message>
        <source>The end of its error output:</source>
        <translation>Последние сообщения об ошибках, которые она вывела:</translation>
    </message>
</context>
<context>
    <name>tirvald::editor::COutlineModel</name>
    <message>
        <source>one</source>
        <translation>один</translation>
    </message>
    <message>
        <source>several</source>
        <translation>несколько</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Баллы</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>Ответы</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Верных</translation>
    </message>
</context>
<context>
    <name>tirvald::editor::CQuestionPreview</name>
    <message>
        <source>Preview</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>No question at the caret</source>
        <translation>Под курсором нет вопроса</translation>
    </message>
    <message>
        <source>correct: %1</source>
        <translation>верный: %1</translation>
    </message>
</context>
<context>
    <name>tirvald::editor::CReplaceDialog</name>
    <message>
        <source>Replace</source>
        <translation>Замена</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Заменить на</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Заменить</translation>
    </message>
    <message>
        <source>Replace &amp;all</source>
        <translation>Заменить &amp;все</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Найти:</translation>
    </message>
    <message>
        <source>Replace &amp;with:</source>
        <translation>Заменить &amp;на:</translation>
    </message>
</context>
<context>
    <name>tirvald::editor::CScriptEdit</name>
    <message>
        <source>Script text</source>
        <translation>Текст сценария</translation>
    </message>
    <message>
        <source>Completions</source>
        <translation>Варианты дополнения</translation>
    </message>
</context>
</TS>
