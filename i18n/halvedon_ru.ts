<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>Autostart</name>
    <message>
        <source>The folder of &quot;%1&quot; could not be created; Halvedon will not start at login.</source>
        <translation>Не удалось создать папку для «%1»; Halvedon не будет запускаться при входе в систему.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be removed; Halvedon still starts at login until it is deleted.</source>
        <translation>Не удалось удалить файл «%1»; Halvedon будет запускаться при входе в систему, пока он не удалён.</translation>
    </message>
</context>
<context>
    <name>Backups</name>
    <message>
        <source>Cannot create the backup folder &quot;%1&quot;.</source>
        <translation>Не удаётся создать папку резервных копий «%1».</translation>
    </message>
</context>
<context>
    <name>DaysLeft</name>
    <message>
        <source>1 day overdue</source>
        <translation>Просрочена на 1 день</translation>
    </message>
    <message numerus="yes">
        <source>%n days overdue</source>
        <translation>
            <numerusform>Просрочена на %n день</numerusform>
            <numerusform>Просрочена на %n дня</numerusform>
            <numerusform>Просрочена на %n дней</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DbFile</name>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Не удаётся прочитать «%1»: %2</translation>
    </message>
    <message>
        <source>There is not enough memory to open &quot;%1&quot; (%2).</source>
        <translation>Недостаточно памяти, чтобы открыть «%1» (%2).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not look like a Halvedon database. Open it anyway?</source>
        <translation>«%1» не похож на базу данных Halvedon. Всё равно открыть?</translation>
    </message>
</context>
<context>
    <name>DbLock</name>
    <message>
        <source>&quot;%1&quot; is being written by another program: its lock &quot;%2&quot; was not free within %3 seconds.</source>
        <translation>«%1» сейчас записывает другая программа: её блокировка «%2» не освободилась за %3 с.</translation>
    </message>
    <message>
        <source>Cannot lock &quot;%1&quot; (the lock file &quot;%2&quot;): %3</source>
        <translation>Не удаётся заблокировать «%1» (файл блокировки «%2»): %3</translation>
    </message>
</context>
<context>
    <name>DbStamp</name>
    <message>
        <source>The database file &quot;%1&quot; could not be read, so it is not written over. Open or create a database, or save this one under another name.</source>
        <translation>Файл базы данных «%1» не удалось прочитать, поэтому он не будет перезаписан. Откройте или создайте базу данных либо сохраните эту под другим именем.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed by another program since Halvedon read it.

Yes overwrites it with your version. No reloads the file and drops this change.</source>
        <translation>Файл «%1» был изменён другой программой после того, как Halvedon его прочитал.

«Да» перезапишет его вашей версией. «Нет» загрузит файл заново и отменит это изменение.</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Show</source>
        <translation>Показать</translation>
    </message>
</context>
<context>
    <name>DiskChanges</name>
    <message>
        <source>The file &quot;%1&quot; was changed by another program and cannot be read now, so it cannot be merged with your changes.
%2</source>
        <translation>Файл «%1» изменён другой программой и сейчас не читается, поэтому его нельзя объединить с вашими изменениями.
%2</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed by another program and no longer looks like a Halvedon database, so it cannot be merged with your changes.</source>
        <translation>Файл «%1» изменён другой программой и больше не похож на базу Halvedon, поэтому его нельзя объединить с вашими изменениями.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program: %2.</source>
        <translation>«%1» изменён другой программой: %2.</translation>
    </message>
    <message>
        <source> The copy was moved to &quot;%1&quot;.</source>
        <translation> Копия перемещена в «%1».</translation>
    </message>
    <message>
        <source> The copy could not be moved to &quot;%1&quot; and stays where it is.</source>
        <translation> Копию не удалось переместить в «%1», она осталась на месте.</translation>
    </message>
    <message>
        <source>The copy &quot;%1&quot; cannot be read or is no Halvedon database, so it was not merged; it stays where it is.</source>
        <translation>Копия «%1» не читается или не является базой Halvedon, поэтому она не объединена и осталась на месте.</translation>
    </message>
    <message>
        <source>The copy &quot;%1&quot; was merged into &quot;%2&quot;: %3.</source>
        <translation>Копия «%1» объединена с «%2»: %3.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was emptied by another program.</source>
        <translation>Файл «%1» был опустошён другой программой.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; now holds only the first part of the version Halvedon last read or wrote: another program is still writing it, or cut it short.</source>
        <translation>Файл «%1» теперь содержит только начало версии, которую Halvedon последний раз прочитал или записал: другая программа ещё записывает его или обрезала его.</translation>
    </message>
    <message>
        <source>Neither version could be kept as a copy beside the database.</source>
        <translation>Ни одну из версий не удалось сохранить как копию рядом с базой данных.</translation>
    </message>
    <message>
        <source>Both versions were kept as copies: %1.</source>
        <translation>Обе версии сохранены как копии: %1.</translation>
    </message>
    <message>
        <source>your 1 record</source>
        <comment>delete 1 of ...</comment>
        <translation>вашей 1 записи</translation>
    </message>
    <message numerus="yes">
        <source>your %n records</source>
        <comment>delete 2 of ...</comment>
        <translation>
            <numerusform>ваших %n записи</numerusform>
            <numerusform>ваших %n записей</numerusform>
            <numerusform>ваших %n записей</numerusform>
        </translation>
    </message>
    <message>
        <source>its 1 record</source>
        <comment>delete 1 of ...</comment>
        <translation>его 1 записи</translation>
    </message>
    <message numerus="yes">
        <source>its %n records</source>
        <comment>delete 2 of ...</comment>
        <translation>
            <numerusform>его %n записи</numerusform>
            <numerusform>его %n записей</numerusform>
            <numerusform>его %n записей</numerusform>
        </translation>
    </message>
    <message>
        <source>1 record held here</source>
        <comment>delete 1 of ...</comment>
        <translation>1 записи, хранящейся здесь</translation>
    </message>
    <message numerus="yes">
        <source>%n records held here</source>
        <comment>delete 2 of ...</comment>
        <translation>
            <numerusform>%n записи, хранящейся здесь</numerusform>
            <numerusform>%n записей, хранящихся здесь</numerusform>
            <numerusform>%n записей, хранящихся здесь</numerusform>
        </translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed by another program. Merging it with your version would delete %2 of %3 and %4 of %5.
%6

Yes merges and writes the file. No keeps your version in the window, unwritten, and leaves the file as it is.</source>
        <translation>Файл «%1» был изменён другой программой. Объединение с вашей версией удалило бы %2 из %3 и %4 из %5.
%6

«Да» объединяет и записывает файл. «Нет» оставляет вашу версию в окне незаписанной, а файл — как есть.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed by another program. Merging it would delete %2 of %3 and %4 of %5, which is not done without a question.</source>
        <translation>Файл «%1» был изменён другой программой. Объединение удалило бы %2 из %3 и %4 из %5; без вопроса это не делается.</translation>
    </message>
    <message>
        <source>Halvedon keeps its own version in the window, marked unwritten; nothing is written over the file without your word.</source>
        <translation>Halvedon сохраняет свою версию в окне, отмеченную как незаписанная; без вашего согласия поверх файла ничего не записывается.</translation>
    </message>
    <message>
        <source>The file&apos;s version was kept as &quot;%1&quot;.</source>
        <translation>Версия файла сохранена как «%1».</translation>
    </message>
    <message>
        <source>Yes writes your version over it; the file&apos;s version is first kept as a copy beside it. No leaves the file as it is and keeps your version in the window, unwritten.</source>
        <translation>«Да» записывает вашу версию поверх него; версия файла сначала сохраняется как копия рядом. «Нет» оставляет файл как есть, а вашу версию — в окне, незаписанной.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was written over; the version found there was kept as &quot;%2&quot;.</source>
        <translation>«%1» перезаписан; найденная там версия сохранена как «%2».</translation>
    </message>
    <message>
        <source>The copy &quot;%1&quot; is empty, so it was not merged; it stays where it is.</source>
        <translation>Копия «%1» пуста, поэтому она не была объединена; она остаётся на месте.</translation>
    </message>
</context>
<context>
    <name>EditRules</name>
    <message>
        <source>Keywords cannot hold &quot;%1&quot; or &quot;%2&quot;: they mark records in the file. Change keywords.</source>
        <translation>Ключевые слова не могут содержать «%1» или «%2»: ими в файле отмечаются записи. Измените ключевые слова.</translation>
    </message>
    <message>
        <source>The keywords are too long: %1 characters, at most %2 fit in the header line. Change keywords.</source>
        <translation>Ключевые слова слишком длинные: %1 символов, а в строку заголовка помещается не больше %2. Измените ключевые слова.</translation>
    </message>
    <message>
        <source>The task &quot;%1&quot; had no task options. It is stored as a task due today, with no warning days and no repetition; change its options if they should differ.</source>
        <translation>У задачи «%1» не было параметров. Она сохранена как задача со сроком сегодня, без дней предупреждения и без повторения; измените её параметры, если они должны быть другими.</translation>
    </message>
</context>
<context>
    <name>EditState</name>
    <message>
        <source>Save changes in &quot;%1&quot; ?</source>
        <translation>Сохранить изменения в «%1»?</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>&quot;%1&quot; already exists. Replace it?</source>
        <translation>«%1» уже существует. Заменить?</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed by another program after you chose to replace it.

Replace it anyway?</source>
        <translation>Файл «%1» был изменён другой программой после того, как вы решили его заменить.

Всё равно заменить?</translation>
    </message>
    <message>
        <source>Your changes to the %1 could not be written to &quot;%2&quot;. They are kept here until Halvedon closes.

Try again, save them to another file, or discard them?</source>
        <translation>Ваши изменения в %1 не удалось записать в «%2». Они хранятся здесь, пока Halvedon не закрыт.

Повторить, сохранить их в другой файл или отменить их?</translation>
    </message>
    <message>
        <source>tasks</source>
        <comment>Your changes to the %1</comment>
        <translation>задачах</translation>
    </message>
    <message>
        <source>notes</source>
        <comment>Your changes to the %1</comment>
        <translation>заметках</translation>
    </message>
    <message>
        <source>&amp;Try again</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>&amp;Save as...</source>
        <translation>Сохранить &amp;как...</translation>
    </message>
    <message>
        <source>&amp;Discard changes</source>
        <translation>&amp;Отменить изменения</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation>Файл «%1» не существует.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be read.
%2</source>
        <translation>Не удаётся прочитать файл «%1».
%2</translation>
    </message>
    <message>
        <source> It was not opened; nothing was changed.</source>
        <translation> Он не открыт; ничего не изменено.</translation>
    </message>
</context>
<context>
    <name>FileController</name>
    <message>
        <source>Enter new file name</source>
        <translation>Введите имя нового файла</translation>
    </message>
</context>
<context>
    <name>GuardedApplication</name>
    <message>
        <source>Halvedon ran out of memory</source>
        <translation>Halvedon не хватило памяти</translation>
    </message>
    <message>
        <source>Halvedon met an error (%1)</source>
        <translation>В Halvedon произошла ошибка (%1)</translation>
    </message>
    <message>
        <source> and stopped the last action. Your files hold what was last saved.</source>
        <translation>, и последнее действие остановлено. В ваших файлах то, что было сохранено последним.</translation>
    </message>
</context>
<context>
    <name>HalvedonTray</name>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Показать</translation>
    </message>
    <message>
        <source>S&amp;earch…</source>
        <translation>&amp;Найти…</translation>
    </message>
    <message>
        <source>&amp;Add note…</source>
        <translation>&amp;Добавить заметку…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Выход</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>The database file &quot;%1&quot; could not be read, so nothing is imported into it. Open or create a database first.</source>
        <translation>Файл базы данных «%1» не удалось прочитать, поэтому в него ничего не импортируется. Сначала откройте или создайте базу данных.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; does not exist. Nothing was imported.</source>
        <translation>Файл «%1» не существует. Ничего не импортировано.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be read. Nothing was imported.
%2</source>
        <translation>Не удаётся прочитать файл «%1». Ничего не импортировано.
%2</translation>
    </message>
    <message>
        <source> Nothing was imported.</source>
        <translation> Ничего не импортировано.</translation>
    </message>
</context>
<context>
    <name>QuickCapture</name>
    <message>
        <source>the other program changed it again meanwhile.</source>
        <translation>другая программа тем временем снова его изменила.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was added to the running Halvedon together with another program&apos;s changes to &quot;%2&quot;, but the file could not be written: %3
All of it is kept in the open window, marked unwritten; closing the window asks what to do with it.
</source>
        <translation>&quot;%1&quot; добавлено в запущенный Halvedon вместе с изменениями другой программы в &quot;%2&quot;, но файл не удалось записать: %3
Всё это сохранено в открытом окне и помечено как незаписанное; при закрытии окна будет задан вопрос, что с этим делать.
</translation>
    </message>
    <message>
        <source>Line %1 of the text starts with &quot;%2&quot;, which starts a new record in the file. Nothing was added.</source>
        <translation>Строка %1 текста начинается с «%2», а с этого в файле начинается новая запись. Ничего не добавлено.</translation>
    </message>
    <message>
        <source>--add-task needs --due YYYY-MM-DD.</source>
        <translation>Для --add-task нужен --due ГГГГ-ММ-ДД.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no date: give --due as YYYY-MM-DD, such as 2026-03-31.</source>
        <translation>«%1» — не дата: укажите --due в виде ГГГГ-ММ-ДД, например 2026-03-31.</translation>
    </message>
    <message>
        <source>--yellow and --red take a number of days before the due date, 0 to 1000.</source>
        <translation>--yellow и --red принимают число дней до срока, от 0 до 1000.</translation>
    </message>
    <message>
        <source>Give one of --add-note, --add-task and --search.</source>
        <translation>Укажите один из параметров --add-note, --add-task или --search.</translation>
    </message>
    <message>
        <source>--due, --yellow and --red go with --add-task.</source>
        <translation>--due, --yellow и --red используются вместе с --add-task.</translation>
    </message>
    <message>
        <source>Give the words to search for.</source>
        <translation>Укажите слова для поиска.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed by another program since it was read. Nothing was added; the file is kept as it is. Try again.</source>
        <translation>Файл «%1» был изменён другой программой после чтения. Ничего не добавлено; файл оставлен как есть. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be read, so nothing is added to it; it is kept as it is.</source>
        <translation>Файл «%1» не удалось прочитать, поэтому в него ничего не добавлено; он оставлен как есть.</translation>
    </message>
    <message>
        <source>
Nothing was added; the file is kept as it was.</source>
        <translation>
Ничего не добавлено; файл оставлен как был.</translation>
    </message>
    <message>
        <source>Added the %1 &quot;%2&quot; to %3
</source>
        <translation>В %3 добавлена %1 «%2»
</translation>
    </message>
    <message>
        <source>task</source>
        <comment>Added the %1</comment>
        <translation>задача</translation>
    </message>
    <message>
        <source>note</source>
        <comment>Added the %1</comment>
        <translation>заметка</translation>
    </message>
    <message>
        <source>The task&apos;s dates are not valid.</source>
        <translation>Даты задачи недопустимы.</translation>
    </message>
    <message>
        <source>No note or task matches &quot;%1&quot;.</source>
        <translation>Нет заметок и задач, подходящих под «%1».</translation>
    </message>
    <message>
        <source>Unknown request.</source>
        <translation>Неизвестный запрос.</translation>
    </message>
    <message>
        <source> Its records are not searched.
</source>
        <translation> Её записи не просматриваются.
</translation>
    </message>
    <message>
        <source>Halvedon runs on &quot;%1&quot; but did not answer in time, so it is not known whether it did this. Look in its window (it may be waiting for an answer in a dialog).
</source>
        <translation>Halvedon работает с «%1», но не ответил вовремя, поэтому неизвестно, выполнено ли это. Посмотрите в его окно (возможно, он ждёт ответа в диалоге).
</translation>
    </message>
    <message>
        <source>Nothing was added; the file is kept as it is.</source>
        <translation>Ничего не добавлено; файл оставлен как есть.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is empty: another program may be writing it.</source>
        <translation>Файл «%1» пуст: возможно, другая программа сейчас его записывает.</translation>
    </message>
    <message>
        <source>The text on standard input is larger than %1, the most Halvedon adds at once. Nothing was added.
</source>
        <translation>Текст на стандартном вводе больше %1 — это наибольший объём, который Halvedon добавляет за раз. Ничего не добавлено.
</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is shorter than Halvedon last wrote it: another program may be writing it.</source>
        <translation>Файл «%1» короче, чем Halvedon записал его в последний раз: возможно, другая программа сейчас его записывает.</translation>
    </message>
</context>
<context>
    <name>QuickNoteDialog</name>
    <message>
        <source>Add note</source>
        <translation>Добавить заметку</translation>
    </message>
    <message>
        <source>Keywords of the new note</source>
        <translation>Ключевые слова новой заметки</translation>
    </message>
    <message>
        <source>Text of the new note</source>
        <translation>Текст новой заметки</translation>
    </message>
    <message>
        <source>&amp;Keywords:</source>
        <translation>&amp;Ключевые слова:</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Текст:</translation>
    </message>
</context>
<context>
    <name>ReadOpen</name>
    <message>
        <source>a named pipe</source>
        <translation>именованный канал</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>устройство</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>сокет</translation>
    </message>
    <message>
        <source>something else</source>
        <translation>что-то иное</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2, not an ordinary file: Halvedon reads only ordinary files.</source>
        <translation>«%1» — это %2, а не обычный файл: Halvedon читает только обычные файлы.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large to open: %2 (Halvedon opens files of up to %3).</source>
        <translation>«%1» слишком велик, чтобы его открыть: %2 (Halvedon открывает файлы размером до %3).</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation>Не удаётся открыть «%1»: %2</translation>
    </message>
    <message>
        <source> GB</source>
        <translation> ГБ</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> МБ</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a file.</source>
        <translation>«%1» — это папка, а не файл.</translation>
    </message>
</context>
<context>
    <name>RecordDocument</name>
    <message>
        <source>Complete by %1.</source>
        <translation>Выполнить до %1.</translation>
    </message>
</context>
<context>
    <name>RecordEdit</name>
    <message>
        <source>Keyword must contain at least two characters</source>
        <translation>Ключевые слова должны содержать не меньше двух символов</translation>
    </message>
    <message>
        <source>The task &quot;</source>
        <translation>Задача «</translation>
    </message>
    <message>
        <source>The note &quot;</source>
        <translation>Заметка «</translation>
    </message>
    <message>
        <source>&quot; is already exists. Change keywords.</source>
        <translation>» уже существует. Измените ключевые слова.</translation>
    </message>
    <message>
        <source>No record is open, so nothing was saved. Your text stays on show; Add keeps it as a new record.</source>
        <translation>Ни одна запись не открыта, поэтому ничего не сохранено. Ваш текст остаётся на экране; «Добавить» сохранит его как новую запись.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was deleted by another program while you edited it. Your version was saved again.</source>
        <translation>«%1» удалена другой программой, пока вы её редактировали. Ваша версия сохранена заново.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer in the database: another program deleted it.</source>
        <translation>«%1» больше нет в базе данных: её удалила другая программа.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program after you opened it, so it was not deleted. It is on show as it is now.</source>
        <translation>«%1» изменена другой программой после того, как вы её открыли, поэтому не удалена. Теперь она показана в нынешнем виде.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program while you edited it. Its changes and yours are both in it now.</source>
        <translation>«%1» изменена другой программой, пока вы её редактировали. Теперь в ней и те изменения, и ваши.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program while you edited it. Both versions are kept: yours, and the other as &quot;%2&quot;.</source>
        <translation>«%1» изменена другой программой, пока вы её редактировали. Сохранены обе версии: ваша и другая под именем «%2».</translation>
    </message>
</context>
<context>
    <name>RecordMerge</name>
    <message>
        <source>1 record from the other copy merged</source>
        <translation>Из другой копии объединена 1 запись</translation>
    </message>
    <message numerus="yes">
        <source>%n records from the other copy merged</source>
        <translation>
            <numerusform>Из другой копии объединена %n запись</numerusform>
            <numerusform>Из другой копии объединены %n записи</numerusform>
            <numerusform>Из другой копии объединено %n записей</numerusform>
        </translation>
    </message>
    <message>
        <source>; %1 kept twice (the other copy&apos;s with &quot;+&quot; after its keywords): %2</source>
        <translation>; сохранено дважды: %1 (запись другой копии с «+» после ключевых слов): %2</translation>
    </message>
</context>
<context>
    <name>Reminders</name>
    <message>
        <source>Due %1, today or past.</source>
        <translation>Срок %1: сегодня или уже прошёл.</translation>
    </message>
    <message>
        <source>Due %1, 1 day left.</source>
        <translation>Срок %1, остался 1 день.</translation>
    </message>
    <message numerus="yes">
        <source>Due %1, %n days left.</source>
        <translation>
            <numerusform>Срок %1, остался %n день.</numerusform>
            <numerusform>Срок %1, осталось %n дня.</numerusform>
            <numerusform>Срок %1, осталось %n дней.</numerusform>
        </translation>
    </message>
    <message>
        <source>red</source>
        <comment>Task turned %1</comment>
        <translation>красной</translation>
    </message>
    <message>
        <source>yellow</source>
        <comment>Task turned %1</comment>
        <translation>жёлтой</translation>
    </message>
    <message>
        <source>Task turned %1: %2</source>
        <translation>Задача стала %1: %2</translation>
    </message>
    <message>
        <source>%1 more tasks turned yellow or red</source>
        <translation>Ещё задач стали жёлтыми или красными: %1</translation>
    </message>
    <message>
        <source>Halvedon: no red or yellow tasks today</source>
        <translation>Halvedon: сегодня нет красных и жёлтых задач</translation>
    </message>
    <message>
        <source>Halvedon: %1 red and %2 yellow tasks today</source>
        <translation>Halvedon: сегодня задач красных: %1, жёлтых: %2</translation>
    </message>
</context>
<context>
    <name>ResultListModel</name>
    <message>
        <source>Keywords</source>
        <translation>Ключевые слова</translation>
    </message>
    <message>
        <source>completed</source>
        <translation>выполнена</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробности</translation>
    </message>
    <message>
        <source>Row start</source>
        <translation>Начало строки</translation>
    </message>
    <message>
        <source>End of row</source>
        <translation>Конец строки</translation>
    </message>
</context>
<context>
    <name>SafeWrite</name>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>Не удаётся записать «%1»: %2</translation>
    </message>
    <message>
        <source>the link leads nowhere that can be written.</source>
        <translation>ссылка не ведёт туда, куда можно записать.</translation>
    </message>
    <message>
        <source>it is not a regular file.</source>
        <translation>это не обычный файл.</translation>
    </message>
    <message>
        <source>the file is read-only.</source>
        <translation>файл доступен только для чтения.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was written, but its folder could not be synced (%2): the change may not survive a power cut.</source>
        <translation>«%1» записан, но его папку не удалось синхронизировать (%2): изменение может не пережить отключение питания.</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source> Halvedon starts with its default settings and leaves the file untouched.</source>
        <translation> Halvedon запускается с настройками по умолчанию и не трогает файл.</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Не удаётся прочитать «%1»: %2</translation>
    </message>
    <message>
        <source>There is not enough memory to read &quot;%1&quot;.</source>
        <translation>Недостаточно памяти, чтобы прочитать «%1».</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Halvedon has no private folder for the socket that lets a second start find this window: &quot;%1&quot; belongs to another user, is open to others or cannot be made. A second start opens a second window on the same data.</source>
        <translation>У Halvedon нет личной папки для сокета, через который второй запуск находит это окно: «%1» принадлежит другому пользователю, открыта для других или не может быть создана. Второй запуск откроет второе окно с теми же данными.</translation>
    </message>
</context>
<context>
    <name>Spelling</name>
    <message>
        <source>No suggestions</source>
        <translation>Нет вариантов</translation>
    </message>
    <message>
        <source>Add to dictionary</source>
        <translation>Добавить в словарь</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Пропустить</translation>
    </message>
</context>
<context>
    <name>SpellingOptions</name>
    <message>
        <source>Spelling</source>
        <translation>Орфография</translation>
    </message>
    <message>
        <source>&amp;Languages</source>
        <translation>&amp;Языки</translation>
    </message>
    <message>
        <source>Spelling languages</source>
        <translation>Языки проверки орфографии</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выключена</translation>
    </message>
    <message>
        <source>No spelling dictionary is installed (for example the package hunspell-en-us).</source>
        <translation>Не установлен ни один словарь для проверки орфографии (например, пакет hunspell-ru).</translation>
    </message>
    <message>
        <source>Spelling: off</source>
        <translation>Проверка орфографии: выключена</translation>
    </message>
    <message>
        <source>Spelling: %1</source>
        <translation>Проверка орфографии: %1</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>It is left untouched until another file is opened or created.</source>
        <translation>Он останется нетронутым, пока не будет открыт или создан другой файл.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be read. %2
%3</source>
        <translation>Не удаётся прочитать файл «%1». %2
%3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not look like a Halvedon database, so it was not loaded. %2 To use it anyway, open it with File &gt; Open.</source>
        <translation>«%1» не похож на базу данных Halvedon, поэтому он не загружен. %2 Чтобы всё же использовать его, откройте его через Файл &gt; Открыть.</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>Yellow task: time to begin work</source>
        <translation>Жёлтая задача: пора приступать к работе</translation>
    </message>
    <message>
        <source>Red task: needs attention</source>
        <translation>Красная задача: требует внимания</translation>
    </message>
    <message>
        <source>Green task: completed</source>
        <translation>Зелёная задача: выполнена</translation>
    </message>
    <message>
        <source>White task: no warning date reached yet</source>
        <translation>Белая задача: сроки предупреждений ещё не наступили</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Main area</source>
        <translation>Основная область</translation>
    </message>
    <message>
        <source>Work area</source>
        <translation>Рабочая область</translation>
    </message>
    <message>
        <source>Splitter</source>
        <translation>Разделитель</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Инструменты</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Notes/Tasks</source>
        <translation>Заметки/Задачи</translation>
    </message>
    <message>
        <source>Colour filter</source>
        <translation>Фильтр по цвету</translation>
    </message>
    <message>
        <source>Show only the white tasks</source>
        <translation>Показывать только белые задачи</translation>
    </message>
    <message>
        <source>Show only the yellow tasks</source>
        <translation>Показывать только жёлтые задачи</translation>
    </message>
    <message>
        <source>Show only the red tasks</source>
        <translation>Показывать только красные задачи</translation>
    </message>
    <message>
        <source>Show only the green tasks</source>
        <translation>Показывать только зелёные задачи</translation>
    </message>
    <message>
        <source>Show all tasks</source>
        <translation>Показывать все задачи</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Search bar</source>
        <translation>Строка поиска</translation>
    </message>
    <message>
        <source>Search keywords</source>
        <translation>Поиск по ключевым словам</translation>
    </message>
    <message>
        <source>Search keywords. Double click to clear.</source>
        <translation>Поиск по ключевым словам. Двойной щелчок очищает поле.</translation>
    </message>
    <message>
        <source>Type keywords…</source>
        <translation>Ключевые слова…</translation>
    </message>
    <message>
        <source>Search Text</source>
        <translation>В тексте</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Записи</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Редактор</translation>
    </message>
    <message>
        <source>Keywords bar</source>
        <translation>Строка ключевых слов</translation>
    </message>
    <message>
        <source>Keywords editor</source>
        <translation>Редактор ключевых слов</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Undo delete</source>
        <translation>Отменить удаление</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Сервис</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Recently deleted and changed…</source>
        <translation>Недавно удалённые и изменённые…</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Halvedon is waiting for an answer in one of its dialogs. Nothing was done; answer it and try again.
</source>
        <translation>Halvedon ждёт ответа в одном из своих диалогов. Ничего не сделано; ответьте на него и попробуйте ещё раз.
</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>Ф&amp;айл</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;Service</source>
        <translation>Се&amp;рвис</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>Созд&amp;ать</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Открыть</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>Save &amp;as</source>
        <translation>Сохранить &amp;как</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Импорт</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Экспорт</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Параметры</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>&amp;Undo delete</source>
        <translation>&amp;Отменить удаление</translation>
    </message>
    <message>
        <source>&amp;Recently deleted and changed…</source>
        <translation>&amp;Недавно удалённые и изменённые…</translation>
    </message>
    <message>
        <source>Days left</source>
        <translation>Дней</translation>
    </message>
    <message>
        <source>Add task. Before adding task, type in keywords in the keywords field</source>
        <translation>Добавить задачу. Перед добавлением введите ключевые слова в поле ключевых слов</translation>
    </message>
    <message>
        <source>Add note. Before adding note, type in keywords in the keywords field</source>
        <translation>Добавить заметку. Перед добавлением введите ключевые слова в поле ключевых слов</translation>
    </message>
    <message>
        <source>Delete the selected task</source>
        <translation>Удалить выбранную задачу</translation>
    </message>
    <message>
        <source>Delete the selected note</source>
        <translation>Удалить выбранную заметку</translation>
    </message>
    <message>
        <source>Switch to notes</source>
        <translation>Перейти к заметкам</translation>
    </message>
    <message>
        <source>Switch to tasks</source>
        <translation>Перейти к задачам</translation>
    </message>
    <message>
        <source>task</source>
        <comment>Delete the %1</comment>
        <translation>задачу</translation>
    </message>
    <message>
        <source>note</source>
        <comment>Delete the %1</comment>
        <translation>заметку</translation>
    </message>
    <message>
        <source>Delete the %1 &quot;%2&quot; ?</source>
        <translation>Удалить %1 «%2»?</translation>
    </message>
    <message>
        <source>
The databases themselves are untouched.</source>
        <translation>
Сами базы данных не затронуты.</translation>
    </message>
    <message>
        <source>
The settings of this session (window size, fonts, search texts) are not saved; the old settings file is kept.</source>
        <translation>
Настройки этого сеанса (размер окна, шрифты, тексты поиска) не сохранены; прежний файл настроек сохранён.</translation>
    </message>
    <message>
        <source>Add a record with these keywords?</source>
        <translation>Добавить запись с этими ключевыми словами?</translation>
    </message>
    <message>
        <source>What links here</source>
        <translation>Ссылки сюда</translation>
    </message>
    <message>
        <source>Task: %1</source>
        <translation>Задача: %1</translation>
    </message>
    <message>
        <source>Note: %1</source>
        <translation>Заметка: %1</translation>
    </message>
    <message>
        <source>No record links here</source>
        <translation>Сюда не ссылается ни одна запись</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Печать…</translation>
    </message>
    <message>
        <source>Export as P&amp;DF…</source>
        <translation>Экспорт в P&amp;DF…</translation>
    </message>
    <message>
        <source>Export as &amp;HTML…</source>
        <translation>Экспорт в &amp;HTML…</translation>
    </message>
    <message>
        <source>Export as PDF</source>
        <translation>Экспорт в PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Файлы PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Export as HTML</source>
        <translation>Экспорт в HTML</translation>
    </message>
    <message>
        <source>HTML files (*.html *.htm)</source>
        <translation>Файлы HTML (*.html *.htm)</translation>
    </message>
    <message>
        <source>Divider between the list and the editor</source>
        <translation>Разделитель между списком и редактором</translation>
    </message>
    <message>
        <source>More tools</source>
        <translation>Другие инструменты</translation>
    </message>
</context>
<context>
    <name>AboutBox</name>
    <message>
        <source>About Halvedon</source>
        <translation>О программе Halvedon</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Версия </translation>
    </message>
    <message>
        <source>E-mail:</source>
        <translation>Эл. почта:</translation>
    </message>
    <message>
        <source>Homepage:</source>
        <translation>Сайт:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Autosave</source>
        <translation>Автосохранение</translation>
    </message>
    <message>
        <source>Save the changes &amp;without asking</source>
        <translation>Сохранять изменения без &amp;вопросов</translation>
    </message>
    <message>
        <source>Search &amp;panel font</source>
        <translation>Шрифт &amp;панели поиска</translation>
    </message>
    <message>
        <source>Change font</source>
        <translation>Шрифт…</translation>
    </message>
    <message>
        <source>Change search panel font</source>
        <translation>Изменить шрифт панели поиска</translation>
    </message>
    <message>
        <source>Change search panel font color</source>
        <translation>Изменить цвет шрифта панели поиска</translation>
    </message>
    <message>
        <source>&amp;Editor font</source>
        <translation>Шрифт &amp;редактора</translation>
    </message>
    <message>
        <source>Change editor font</source>
        <translation>Изменить шрифт редактора</translation>
    </message>
    <message>
        <source>Change editor font color</source>
        <translation>Изменить цвет шрифта редактора</translation>
    </message>
    <message>
        <source>Editor &amp;background color</source>
        <translation>Цвет &amp;фона редактора</translation>
    </message>
    <message>
        <source>Change color</source>
        <translation>Цвет…</translation>
    </message>
    <message>
        <source>Change editor background color</source>
        <translation>Изменить цвет фона редактора</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>За&amp;крыть</translation>
    </message>
    <message>
        <source>Always at hand</source>
        <translation>Всегда под рукой</translation>
    </message>
    <message>
        <source>Closing the window keeps Halvedon in the &amp;tray</source>
        <translation>При закрытии окна Halvedon остаётся в системном &amp;лотке</translation>
    </message>
    <message>
        <source>&amp;Remind me when a task turns yellow or red</source>
        <translation>&amp;Напоминать, когда задача становится жёлтой или красной</translation>
    </message>
    <message>
        <source>&amp;Start Halvedon when I log in</source>
        <translation>&amp;Запускать Halvedon при входе в систему</translation>
    </message>
    <message>
        <source>Font color</source>
        <translation>Цвет шрифта</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>&amp;Ignore accents (cafe finds Café)</source>
        <translation>Не учитывать &amp;диакритику (cafe найдёт Café)</translation>
    </message>
    <message>
        <source>Editor background color sample</source>
        <translation>Образец цвета фона редактора</translation>
    </message>
</context>
<context>
    <name>SyncController</name>
    <message>
        <source>A file sync tool left another version of &quot;%1&quot; beside it:
&quot;%2&quot;

Yes merges its records into your database (a record changed in both is kept twice) and moves the copy to &quot;%3&quot;. No leaves the copy where it is.</source>
        <translation>Программа синхронизации оставила рядом другую версию «%1»:
«%2»

Да объединит её записи с вашей базой (запись, изменённая в обеих, сохранится дважды) и переместит копию в «%3». Нет оставит копию на месте.</translation>
    </message>
</context>
<context>
    <name>TaskPanel</name>
    <message>
        <source>Task panel</source>
        <translation>Панель задачи</translation>
    </message>
    <message>
        <source>Task options</source>
        <translation>Параметры задачи</translation>
    </message>
    <message>
        <source>        status by color        </source>
        <translation>      статус по цвету      </translation>
    </message>
    <message>
        <source>Rule above the completion date</source>
        <translation>Линия над сроком выполнения</translation>
    </message>
    <message>
        <source>The task must be</source>
        <translation>Задачу нужно</translation>
    </message>
    <message>
        <source>completed by the date:</source>
        <translation>выполнить к дате:</translation>
    </message>
    <message>
        <source>Completion date</source>
        <translation>Срок выполнения</translation>
    </message>
    <message>
        <source>run the task weekly</source>
        <translation>каждую неделю</translation>
    </message>
    <message>
        <source>run the task monthly</source>
        <translation>каждый месяц</translation>
    </message>
    <message>
        <source>Rule above the yellow date</source>
        <translation>Линия над жёлтой датой</translation>
    </message>
    <message>
        <source>Date to begin work:</source>
        <translation>Дата начала работы:</translation>
    </message>
    <message>
        <source>Yellow date</source>
        <translation>Жёлтая дата</translation>
    </message>
    <message>
        <source>or</source>
        <translation>или</translation>
    </message>
    <message>
        <source>Yellow days prior</source>
        <translation>Жёлтая: дней до срока</translation>
    </message>
    <message>
        <source>days prior </source>
        <translation>дн. до </translation>
    </message>
    <message>
        <source>to the completion date</source>
        <translation>срока выполнения</translation>
    </message>
    <message>
        <source>(marked with yellow)</source>
        <translation>(отмечается жёлтым)</translation>
    </message>
    <message>
        <source>Rule above the red date</source>
        <translation>Линия над красной датой</translation>
    </message>
    <message>
        <source>The task requires more</source>
        <translation>Задача требует</translation>
    </message>
    <message>
        <source>attention after the date:</source>
        <translation>внимания после даты:</translation>
    </message>
    <message>
        <source>Red date</source>
        <translation>Красная дата</translation>
    </message>
    <message>
        <source>Red days prior</source>
        <translation>Красная: дней до срока</translation>
    </message>
    <message>
        <source>(marked with red)</source>
        <translation>(отмечается красным)</translation>
    </message>
    <message>
        <source>Rule above Task is completed</source>
        <translation>Линия над «Задача выполнена»</translation>
    </message>
    <message>
        <source>Task is completed</source>
        <translation>Задача выполнена</translation>
    </message>
    <message>
        <source>(marked with green)</source>
        <translation>(отмечается зелёным)</translation>
    </message>
</context>
<context>
    <name>Trash</name>
    <message>
        <source>The trash &quot;%1&quot; cannot be read: %2</source>
        <translation>Не удаётся прочитать корзину «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot create the folder &quot;%1&quot; for the trash &quot;%2&quot;.</source>
        <translation>Не удаётся создать папку «%1» для корзины «%2».</translation>
    </message>
    <message>
        <source>
It is not written over.</source>
        <translation>
Она не будет перезаписана.</translation>
    </message>
    <message>
        <source>The trash &quot;%1&quot; kept being changed by another program while Halvedon wrote it.</source>
        <translation>Корзину «%1» всё время изменяла другая программа, пока Halvedon её записывал.</translation>
    </message>
</context>
<context>
    <name>TrashController</name>
    <message>
        <source>
Nothing is restored.</source>
        <translation>
Ничего не восстановлено.</translation>
    </message>
    <message>
        <source>The trash &quot;%1&quot; is empty: nothing deleted or changed in &quot;%2&quot; is kept.</source>
        <translation>Корзина «%1» пуста: ничего удалённого или изменённого в «%2» не хранится.</translation>
    </message>
    <message>
        <source>No deleted %1 is kept in the trash &quot;%2&quot;: there is nothing to bring back.</source>
        <translation>В корзине «%2» нет ни одной удалённой %1: возвращать нечего.</translation>
    </message>
    <message>
        <source>task</source>
        <comment>No deleted %1</comment>
        <translation>задачи</translation>
    </message>
    <message>
        <source>note</source>
        <comment>No deleted %1</comment>
        <translation>заметки</translation>
    </message>
    <message>
        <source>The record is back in the database, but it could not be taken out of the trash, so it is still listed there.
</source>
        <translation>Запись возвращена в базу данных, но её не удалось убрать из корзины, поэтому она всё ещё там значится.
</translation>
    </message>
</context>
<context>
    <name>TrashDialog</name>
    <message>
        <source>unknown</source>
        <translation>неизвестно</translation>
    </message>
    <message>
        <source>deleted</source>
        <translation>удалена</translation>
    </message>
    <message>
        <source>replaced</source>
        <translation>заменена</translation>
    </message>
    <message>
        <source>Recently deleted and changed</source>
        <translation>Недавно удалённые и изменённые</translation>
    </message>
    <message>
        <source>Kept in &quot;%1&quot;. A restored record is added at the end of the database (with &quot;+&quot; after its keywords when they are taken).</source>
        <translation>Хранится в «%1». Восстановленная запись добавляется в конец базы данных (со знаком «+» после ключевых слов, если такие уже заняты).</translation>
    </message>
    <message>
        <source>Deleted and replaced records</source>
        <translation>Удалённые и заменённые записи</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Восстановить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Ключевые слова</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Когда</translation>
    </message>
    <message>
        <source>What</source>
        <translation>Что</translation>
    </message>
</context>
<context>
    <name>TrashRecords</name>
    <message>
        <source>task</source>
        <translation>задача</translation>
    </message>
    <message>
        <source>note</source>
        <translation>заметка</translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; cannot be put in the trash</source>
        <translation>Не удаётся поместить в корзину: %1 «%2»</translation>
    </message>
    <message>
        <source>The old version of the %1 &quot;%2&quot; cannot be put in the trash</source>
        <translation>Не удаётся поместить в корзину старую версию (%1 «%2»)</translation>
    </message>
    <message>
        <source>Yes deletes it all the same: it cannot be brought back then. No keeps it in the database.</source>
        <translation>«Да» всё равно удалит её: тогда её нельзя будет вернуть. «Нет» оставит её в базе данных.</translation>
    </message>
    <message>
        <source>Yes saves your change all the same: the old version cannot be brought back then. No leaves the database as it was; your change stays in the editor.</source>
        <translation>«Да» всё равно сохранит ваше изменение: тогда старую версию нельзя будет вернуть. «Нет» оставит базу данных как была; ваше изменение останется в редакторе.</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; could not be read, so nothing is restored into it. Open or create a database first.</source>
        <translation>Файл базы данных «%1» не удалось прочитать, поэтому в него ничего не восстанавливается. Сначала откройте или создайте базу данных.</translation>
    </message>
</context>
</TS>
