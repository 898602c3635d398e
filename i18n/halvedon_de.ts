<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Autostart</name>
    <message>
        <source>The folder of &quot;%1&quot; could not be created; Halvedon will not start at login.</source>
        <translation>Der Ordner von „%1“ konnte nicht angelegt werden; Halvedon startet nicht bei der Anmeldung.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be removed; Halvedon still starts at login until it is deleted.</source>
        <translation>Die Datei „%1“ konnte nicht entfernt werden; Halvedon startet weiterhin bei der Anmeldung, bis sie gelöscht ist.</translation>
    </message>
</context>
<context>
    <name>Backups</name>
    <message>
        <source>Cannot create the backup folder &quot;%1&quot;.</source>
        <translation>Der Sicherungsordner „%1“ kann nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>DaysLeft</name>
    <message>
        <source>1 day overdue</source>
        <translation>1 Tag überfällig</translation>
    </message>
    <message numerus="yes">
        <source>%n days overdue</source>
        <translation>
            <numerusform>%n Tag überfällig</numerusform>
            <numerusform>%n Tage überfällig</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DbFile</name>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>There is not enough memory to open &quot;%1&quot; (%2).</source>
        <translation>Es ist nicht genug Speicher frei, um „%1“ zu öffnen (%2).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not look like a Halvedon database. Open it anyway?</source>
        <translation>„%1“ sieht nicht wie eine Halvedon-Datenbank aus. Trotzdem öffnen?</translation>
    </message>
</context>
<context>
    <name>DbLock</name>
    <message>
        <source>&quot;%1&quot; is being written by another program: its lock &quot;%2&quot; was not free within %3 seconds.</source>
        <translation>„%1“ wird gerade von einem anderen Programm geschrieben: seine Sperre „%2“ wurde nicht innerhalb von %3 Sekunden frei.</translation>
    </message>
    <message>
        <source>Cannot lock &quot;%1&quot; (the lock file &quot;%2&quot;): %3</source>
        <translation>„%1“ kann nicht gesperrt werden (Sperrdatei „%2“): %3</translation>
    </message>
</context>
<context>
    <name>DbStamp</name>
    <message>
        <source>The database file &quot;%1&quot; could not be read, so it is not written over. Open or create a database, or save this one under another name.</source>
        <translation>Die Datenbankdatei „%1“ konnte nicht gelesen werden und wird deshalb nicht überschrieben. Öffnen oder erstellen Sie eine Datenbank, oder speichern Sie diese unter einem anderen Namen.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed by another program since Halvedon read it.

Yes overwrites it with your version. No reloads the file and drops this change.</source>
        <translation>Die Datei „%1“ wurde von einem anderen Programm geändert, seit Halvedon sie gelesen hat.

Ja überschreibt sie mit Ihrer Fassung. Nein lädt die Datei neu und verwirft diese Änderung.</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
</context>
<context>
    <name>DiskChanges</name>
    <message>
        <source>The file &quot;%1&quot; was changed by another program and cannot be read now, so it cannot be merged with your changes.
%2</source>
        <translation>Die Datei „%1“ wurde von einem anderen Programm geändert und kann jetzt nicht gelesen werden, daher kann sie nicht mit Ihren Änderungen zusammengeführt werden.
%2</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed by another program and no longer looks like a Halvedon database, so it cannot be merged with your changes.</source>
        <translation>Die Datei „%1“ wurde von einem anderen Programm geändert und sieht nicht mehr wie eine Halvedon-Datenbank aus, daher kann sie nicht mit Ihren Änderungen zusammengeführt werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program: %2.</source>
        <translation>„%1“ wurde von einem anderen Programm geändert: %2.</translation>
    </message>
    <message>
        <source> The copy was moved to &quot;%1&quot;.</source>
        <translation> Die Kopie wurde nach „%1“ verschoben.</translation>
    </message>
    <message>
        <source> The copy could not be moved to &quot;%1&quot; and stays where it is.</source>
        <translation> Die Kopie konnte nicht nach „%1“ verschoben werden und bleibt, wo sie ist.</translation>
    </message>
    <message>
        <source>The copy &quot;%1&quot; cannot be read or is no Halvedon database, so it was not merged; it stays where it is.</source>
        <translation>Die Kopie „%1“ kann nicht gelesen werden oder ist keine Halvedon-Datenbank, daher wurde sie nicht zusammengeführt; sie bleibt, wo sie ist.</translation>
    </message>
    <message>
        <source>The copy &quot;%1&quot; was merged into &quot;%2&quot;: %3.</source>
        <translation>Die Kopie „%1“ wurde mit „%2“ zusammengeführt: %3.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was emptied by another program.</source>
        <translation>Die Datei „%1“ wurde von einem anderen Programm geleert.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; now holds only the first part of the version Halvedon last read or wrote: another program is still writing it, or cut it short.</source>
        <translation>Die Datei „%1“ enthält jetzt nur noch den ersten Teil der Fassung, die Halvedon zuletzt gelesen oder geschrieben hat: Ein anderes Programm schreibt sie noch oder hat sie gekürzt.</translation>
    </message>
    <message>
        <source>Neither version could be kept as a copy beside the database.</source>
        <translation>Keine der beiden Fassungen konnte als Kopie neben der Datenbank aufbewahrt werden.</translation>
    </message>
    <message>
        <source>Both versions were kept as copies: %1.</source>
        <translation>Beide Fassungen wurden als Kopien aufbewahrt: %1.</translation>
    </message>
    <message>
        <source>your 1 record</source>
        <comment>delete 1 of ...</comment>
        <translation>Ihrem 1 Eintrag</translation>
    </message>
    <message numerus="yes">
        <source>your %n records</source>
        <comment>delete 2 of ...</comment>
        <translation>
            <numerusform>Ihrem %n Eintrag</numerusform>
            <numerusform>Ihren %n Einträgen</numerusform>
        </translation>
    </message>
    <message>
        <source>its 1 record</source>
        <comment>delete 1 of ...</comment>
        <translation>ihrem 1 Eintrag</translation>
    </message>
    <message numerus="yes">
        <source>its %n records</source>
        <comment>delete 2 of ...</comment>
        <translation>
            <numerusform>ihrem %n Eintrag</numerusform>
            <numerusform>ihren %n Einträgen</numerusform>
        </translation>
    </message>
    <message>
        <source>1 record held here</source>
        <comment>delete 1 of ...</comment>
        <translation>1 hier gehaltenen Eintrag</translation>
    </message>
    <message numerus="yes">
        <source>%n records held here</source>
        <comment>delete 2 of ...</comment>
        <translation>
            <numerusform>%n hier gehaltenen Eintrag</numerusform>
            <numerusform>%n hier gehaltenen Einträgen</numerusform>
        </translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed by another program. Merging it with your version would delete %2 of %3 and %4 of %5.
%6

Yes merges and writes the file. No keeps your version in the window, unwritten, and leaves the file as it is.</source>
        <translation>Die Datei „%1“ wurde von einem anderen Programm geändert. Sie mit Ihrer Fassung zusammenzuführen würde %2 von %3 und %4 von %5 löschen.
%6

Ja führt zusammen und schreibt die Datei. Nein behält Ihre Fassung ungeschrieben im Fenster und lässt die Datei, wie sie ist.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed by another program. Merging it would delete %2 of %3 and %4 of %5, which is not done without a question.</source>
        <translation>Die Datei „%1“ wurde von einem anderen Programm geändert. Sie zusammenzuführen würde %2 von %3 und %4 von %5 löschen; das geschieht nicht ohne Rückfrage.</translation>
    </message>
    <message>
        <source>Halvedon keeps its own version in the window, marked unwritten; nothing is written over the file without your word.</source>
        <translation>Halvedon behält seine eigene Fassung im Fenster, als ungeschrieben markiert; nichts wird ohne Ihre Zustimmung über die Datei geschrieben.</translation>
    </message>
    <message>
        <source>The file&apos;s version was kept as &quot;%1&quot;.</source>
        <translation>Die Fassung der Datei wurde als „%1“ aufbewahrt.</translation>
    </message>
    <message>
        <source>Yes writes your version over it; the file&apos;s version is first kept as a copy beside it. No leaves the file as it is and keeps your version in the window, unwritten.</source>
        <translation>Ja schreibt Ihre Fassung darüber; die Fassung der Datei wird vorher als Kopie daneben aufbewahrt. Nein lässt die Datei, wie sie ist, und behält Ihre Fassung ungeschrieben im Fenster.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was written over; the version found there was kept as &quot;%2&quot;.</source>
        <translation>„%1“ wurde überschrieben; die dort vorgefundene Fassung wurde als „%2“ aufbewahrt.</translation>
    </message>
    <message>
        <source>The copy &quot;%1&quot; is empty, so it was not merged; it stays where it is.</source>
        <translation>Die Kopie „%1“ ist leer und wurde daher nicht zusammengeführt; sie bleibt, wo sie ist.</translation>
    </message>
</context>
<context>
    <name>EditRules</name>
    <message>
        <source>Keywords cannot hold &quot;%1&quot; or &quot;%2&quot;: they mark records in the file. Change keywords.</source>
        <translation>Schlüsselwörter dürfen weder „%1“ noch „%2“ enthalten: Damit werden die Einträge in der Datei markiert. Ändern Sie die Schlüsselwörter.</translation>
    </message>
    <message>
        <source>The keywords are too long: %1 characters, at most %2 fit in the header line. Change keywords.</source>
        <translation>Die Schlüsselwörter sind zu lang: %1 Zeichen, in die Kopfzeile passen höchstens %2. Ändern Sie die Schlüsselwörter.</translation>
    </message>
    <message>
        <source>The task &quot;%1&quot; had no task options. It is stored as a task due today, with no warning days and no repetition; change its options if they should differ.</source>
        <translation>Die Aufgabe „%1“ hatte keine Aufgabenoptionen. Sie wird als heute fällige Aufgabe ohne Vorwarntage und ohne Wiederholung gespeichert; ändern Sie ihre Optionen, wenn sie anders sein sollen.</translation>
    </message>
</context>
<context>
    <name>EditState</name>
    <message>
        <source>Save changes in &quot;%1&quot; ?</source>
        <translation>Änderungen an „%1“ speichern?</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>&quot;%1&quot; already exists. Replace it?</source>
        <translation>„%1“ existiert bereits. Ersetzen?</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed by another program after you chose to replace it.

Replace it anyway?</source>
        <translation>Die Datei „%1“ wurde von einem anderen Programm geändert, nachdem Sie sich zum Ersetzen entschieden haben.

Trotzdem ersetzen?</translation>
    </message>
    <message>
        <source>Your changes to the %1 could not be written to &quot;%2&quot;. They are kept here until Halvedon closes.

Try again, save them to another file, or discard them?</source>
        <translation>Ihre Änderungen an den %1 konnten nicht in „%2“ geschrieben werden. Sie bleiben hier erhalten, bis Halvedon beendet wird.

Erneut versuchen, in einer anderen Datei speichern oder verwerfen?</translation>
    </message>
    <message>
        <source>tasks</source>
        <comment>Your changes to the %1</comment>
        <translation>Aufgaben</translation>
    </message>
    <message>
        <source>notes</source>
        <comment>Your changes to the %1</comment>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>&amp;Try again</source>
        <translation>&amp;Erneut versuchen</translation>
    </message>
    <message>
        <source>&amp;Save as...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Discard changes</source>
        <translation>Änderungen &amp;verwerfen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation>Die Datei „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be read.
%2</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden.
%2</translation>
    </message>
    <message>
        <source> It was not opened; nothing was changed.</source>
        <translation> Sie wurde nicht geöffnet; nichts wurde geändert.</translation>
    </message>
</context>
<context>
    <name>FileController</name>
    <message>
        <source>Enter new file name</source>
        <translation>Neuen Dateinamen eingeben</translation>
    </message>
</context>
<context>
    <name>GuardedApplication</name>
    <message>
        <source>Halvedon ran out of memory</source>
        <translation>Halvedon hat keinen freien Speicher mehr</translation>
    </message>
    <message>
        <source>Halvedon met an error (%1)</source>
        <translation>Halvedon ist auf einen Fehler gestoßen (%1)</translation>
    </message>
    <message>
        <source> and stopped the last action. Your files hold what was last saved.</source>
        <translation> und hat die letzte Aktion abgebrochen. Ihre Dateien enthalten den zuletzt gespeicherten Stand.</translation>
    </message>
</context>
<context>
    <name>HalvedonTray</name>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Anzeigen</translation>
    </message>
    <message>
        <source>S&amp;earch…</source>
        <translation>&amp;Suchen…</translation>
    </message>
    <message>
        <source>&amp;Add note…</source>
        <translation>Notiz &amp;hinzufügen…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>The database file &quot;%1&quot; could not be read, so nothing is imported into it. Open or create a database first.</source>
        <translation>Die Datenbankdatei „%1“ konnte nicht gelesen werden, deshalb wird nichts in sie importiert. Öffnen oder erstellen Sie zuerst eine Datenbank.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; does not exist. Nothing was imported.</source>
        <translation>Die Datei „%1“ existiert nicht. Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be read. Nothing was imported.
%2</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden. Es wurde nichts importiert.
%2</translation>
    </message>
    <message>
        <source> Nothing was imported.</source>
        <translation> Es wurde nichts importiert.</translation>
    </message>
</context>
<context>
    <name>QuickCapture</name>
    <message>
        <source>the other program changed it again meanwhile.</source>
        <translation>das andere Programm hat sie inzwischen erneut geändert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was added to the running Halvedon together with another program&apos;s changes to &quot;%2&quot;, but the file could not be written: %3
All of it is kept in the open window, marked unwritten; closing the window asks what to do with it.
</source>
        <translation>&quot;%1&quot; wurde dem laufenden Halvedon hinzugefügt, zusammen mit den Änderungen eines anderen Programms an &quot;%2&quot;, aber die Datei konnte nicht geschrieben werden: %3
Alles bleibt im offenen Fenster, als ungeschrieben markiert; beim Schließen des Fensters wird gefragt, was damit geschehen soll.
</translation>
    </message>
    <message>
        <source>Line %1 of the text starts with &quot;%2&quot;, which starts a new record in the file. Nothing was added.</source>
        <translation>Zeile %1 des Textes beginnt mit „%2“, womit in der Datei ein neuer Eintrag beginnt. Es wurde nichts hinzugefügt.</translation>
    </message>
    <message>
        <source>--add-task needs --due YYYY-MM-DD.</source>
        <translation>--add-task braucht --due JJJJ-MM-TT.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no date: give --due as YYYY-MM-DD, such as 2026-03-31.</source>
        <translation>„%1“ ist kein Datum: Geben Sie --due als JJJJ-MM-TT an, etwa 2026-03-31.</translation>
    </message>
    <message>
        <source>--yellow and --red take a number of days before the due date, 0 to 1000.</source>
        <translation>--yellow und --red erwarten eine Anzahl Tage vor dem Fälligkeitsdatum, 0 bis 1000.</translation>
    </message>
    <message>
        <source>Give one of --add-note, --add-task and --search.</source>
        <translation>Geben Sie eine der Optionen --add-note, --add-task und --search an.</translation>
    </message>
    <message>
        <source>--due, --yellow and --red go with --add-task.</source>
        <translation>--due, --yellow und --red gehören zu --add-task.</translation>
    </message>
    <message>
        <source>Give the words to search for.</source>
        <translation>Geben Sie die Suchwörter an.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed by another program since it was read. Nothing was added; the file is kept as it is. Try again.</source>
        <translation>Die Datei „%1“ wurde von einem anderen Programm geändert, seit sie gelesen wurde. Es wurde nichts hinzugefügt; die Datei bleibt, wie sie ist. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be read, so nothing is added to it; it is kept as it is.</source>
        <translation>Die Datei „%1“ konnte nicht gelesen werden, deshalb wird ihr nichts hinzugefügt; sie bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>
Nothing was added; the file is kept as it was.</source>
        <translation>
Es wurde nichts hinzugefügt; die Datei bleibt, wie sie war.</translation>
    </message>
    <message>
        <source>Added the %1 &quot;%2&quot; to %3
</source>
        <translation>%1 „%2“ zu %3 hinzugefügt
</translation>
    </message>
    <message>
        <source>task</source>
        <comment>Added the %1</comment>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>note</source>
        <comment>Added the %1</comment>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>The task&apos;s dates are not valid.</source>
        <translation>Die Daten der Aufgabe sind ungültig.</translation>
    </message>
    <message>
        <source>No note or task matches &quot;%1&quot;.</source>
        <translation>Keine Notiz und keine Aufgabe passt zu „%1“.</translation>
    </message>
    <message>
        <source>Unknown request.</source>
        <translation>Unbekannte Anfrage.</translation>
    </message>
    <message>
        <source> Its records are not searched.
</source>
        <translation> Ihre Einträge werden nicht durchsucht.
</translation>
    </message>
    <message>
        <source>Halvedon runs on &quot;%1&quot; but did not answer in time, so it is not known whether it did this. Look in its window (it may be waiting for an answer in a dialog).
</source>
        <translation>Halvedon läuft auf „%1“, hat aber nicht rechtzeitig geantwortet; ob es den Auftrag ausgeführt hat, ist daher nicht bekannt. Sehen Sie in seinem Fenster nach (vielleicht wartet es in einem Dialog auf eine Antwort).
</translation>
    </message>
    <message>
        <source>Nothing was added; the file is kept as it is.</source>
        <translation>Es wurde nichts hinzugefügt; die Datei bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is empty: another program may be writing it.</source>
        <translation>Die Datei „%1“ ist leer: Vielleicht schreibt ein anderes Programm sie gerade.</translation>
    </message>
    <message>
        <source>The text on standard input is larger than %1, the most Halvedon adds at once. Nothing was added.
</source>
        <translation>Der Text auf der Standardeingabe ist größer als %1, das Höchste, was Halvedon auf einmal hinzufügt. Es wurde nichts hinzugefügt.
</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is shorter than Halvedon last wrote it: another program may be writing it.</source>
        <translation>Die Datei „%1“ ist kürzer, als Halvedon sie zuletzt geschrieben hat: Vielleicht schreibt ein anderes Programm sie gerade.</translation>
    </message>
</context>
<context>
    <name>QuickNoteDialog</name>
    <message>
        <source>Add note</source>
        <translation>Notiz hinzufügen</translation>
    </message>
    <message>
        <source>Keywords of the new note</source>
        <translation>Schlüsselwörter der neuen Notiz</translation>
    </message>
    <message>
        <source>Text of the new note</source>
        <translation>Text der neuen Notiz</translation>
    </message>
    <message>
        <source>&amp;Keywords:</source>
        <translation>&amp;Schlüsselwörter:</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Text:</translation>
    </message>
</context>
<context>
    <name>ReadOpen</name>
    <message>
        <source>a named pipe</source>
        <translation>eine benannte Pipe</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>something else</source>
        <translation>etwas anderes</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2, not an ordinary file: Halvedon reads only ordinary files.</source>
        <translation>„%1“ ist %2, keine gewöhnliche Datei: Halvedon liest nur gewöhnliche Dateien.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large to open: %2 (Halvedon opens files of up to %3).</source>
        <translation>„%1“ ist zu groß zum Öffnen: %2 (Halvedon öffnet Dateien bis %3).</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source> GB</source>
        <translation> GB</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> MB</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a file.</source>
        <translation>„%1“ ist ein Ordner, keine Datei.</translation>
    </message>
</context>
<context>
    <name>RecordDocument</name>
    <message>
        <source>Complete by %1.</source>
        <translation>Zu erledigen bis %1.</translation>
    </message>
</context>
<context>
    <name>RecordEdit</name>
    <message>
        <source>Keyword must contain at least two characters</source>
        <translation>Schlüsselwörter müssen mindestens zwei Zeichen enthalten</translation>
    </message>
    <message>
        <source>The task &quot;</source>
        <translation>Die Aufgabe „</translation>
    </message>
    <message>
        <source>The note &quot;</source>
        <translation>Die Notiz „</translation>
    </message>
    <message>
        <source>&quot; is already exists. Change keywords.</source>
        <translation>“ existiert bereits. Ändern Sie die Schlüsselwörter.</translation>
    </message>
    <message>
        <source>No record is open, so nothing was saved. Your text stays on show; Add keeps it as a new record.</source>
        <translation>Es ist kein Eintrag geöffnet, daher wurde nichts gespeichert. Ihr Text bleibt sichtbar; „Hinzufügen“ legt ihn als neuen Eintrag an.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was deleted by another program while you edited it. Your version was saved again.</source>
        <translation>„%1“ wurde von einem anderen Programm gelöscht, während Sie es bearbeitet haben. Ihre Fassung wurde erneut gespeichert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer in the database: another program deleted it.</source>
        <translation>„%1“ ist nicht mehr in der Datenbank: ein anderes Programm hat es gelöscht.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program after you opened it, so it was not deleted. It is on show as it is now.</source>
        <translation>„%1“ wurde von einem anderen Programm geändert, nachdem Sie es geöffnet haben, und wurde deshalb nicht gelöscht. Es wird jetzt so angezeigt, wie es nun ist.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program while you edited it. Its changes and yours are both in it now.</source>
        <translation>„%1“ wurde von einem anderen Programm geändert, während Sie es bearbeitet haben. Seine Änderungen und Ihre sind jetzt beide darin.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program while you edited it. Both versions are kept: yours, and the other as &quot;%2&quot;.</source>
        <translation>„%1“ wurde von einem anderen Programm geändert, während Sie es bearbeitet haben. Beide Fassungen bleiben erhalten: Ihre, und die andere als „%2“.</translation>
    </message>
</context>
<context>
    <name>RecordMerge</name>
    <message>
        <source>1 record from the other copy merged</source>
        <translation>1 Eintrag aus der anderen Kopie übernommen</translation>
    </message>
    <message numerus="yes">
        <source>%n records from the other copy merged</source>
        <translation>
            <numerusform>%n Eintrag aus der anderen Kopie übernommen</numerusform>
            <numerusform>%n Einträge aus der anderen Kopie übernommen</numerusform>
        </translation>
    </message>
    <message>
        <source>; %1 kept twice (the other copy&apos;s with &quot;+&quot; after its keywords): %2</source>
        <translation>; %1 doppelt behalten (der der anderen Kopie mit „+“ nach den Stichwörtern): %2</translation>
    </message>
</context>
<context>
    <name>Reminders</name>
    <message>
        <source>Due %1, today or past.</source>
        <translation>Fällig am %1, heute oder bereits vorbei.</translation>
    </message>
    <message>
        <source>Due %1, 1 day left.</source>
        <translation>Fällig am %1, noch 1 Tag.</translation>
    </message>
    <message numerus="yes">
        <source>Due %1, %n days left.</source>
        <translation>
            <numerusform>Fällig am %1, noch %n Tag.</numerusform>
            <numerusform>Fällig am %1, noch %n Tage.</numerusform>
        </translation>
    </message>
    <message>
        <source>red</source>
        <comment>Task turned %1</comment>
        <translation>rot</translation>
    </message>
    <message>
        <source>yellow</source>
        <comment>Task turned %1</comment>
        <translation>gelb</translation>
    </message>
    <message>
        <source>Task turned %1: %2</source>
        <translation>Aufgabe wurde %1: %2</translation>
    </message>
    <message>
        <source>%1 more tasks turned yellow or red</source>
        <translation>%1 weitere Aufgaben wurden gelb oder rot</translation>
    </message>
    <message>
        <source>Halvedon: no red or yellow tasks today</source>
        <translation>Halvedon: heute keine roten oder gelben Aufgaben</translation>
    </message>
    <message>
        <source>Halvedon: %1 red and %2 yellow tasks today</source>
        <translation>Halvedon: heute %1 rote und %2 gelbe Aufgaben</translation>
    </message>
</context>
<context>
    <name>ResultListModel</name>
    <message>
        <source>Keywords</source>
        <translation>Schlüsselwörter</translation>
    </message>
    <message>
        <source>completed</source>
        <translation>erledigt</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Row start</source>
        <translation>Zeilenanfang</translation>
    </message>
    <message>
        <source>End of row</source>
        <translation>Zeilenende</translation>
    </message>
</context>
<context>
    <name>SafeWrite</name>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the link leads nowhere that can be written.</source>
        <translation>Die Verknüpfung führt an keinen beschreibbaren Ort.</translation>
    </message>
    <message>
        <source>it is not a regular file.</source>
        <translation>Es ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>the file is read-only.</source>
        <translation>Die Datei ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was written, but its folder could not be synced (%2): the change may not survive a power cut.</source>
        <translation>„%1“ wurde geschrieben, aber sein Ordner konnte nicht synchronisiert werden (%2): die Änderung übersteht einen Stromausfall womöglich nicht.</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source> Halvedon starts with its default settings and leaves the file untouched.</source>
        <translation> Halvedon startet mit den Standardeinstellungen und lässt die Datei unverändert.</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>There is not enough memory to read &quot;%1&quot;.</source>
        <translation>Es ist nicht genug Speicher frei, um „%1“ zu lesen.</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Halvedon has no private folder for the socket that lets a second start find this window: &quot;%1&quot; belongs to another user, is open to others or cannot be made. A second start opens a second window on the same data.</source>
        <translation>Halvedon hat keinen privaten Ordner für den Socket, über den ein zweiter Start dieses Fenster findet: „%1“ gehört einem anderen Benutzer, ist für andere offen oder lässt sich nicht anlegen. Ein zweiter Start öffnet ein zweites Fenster auf denselben Daten.</translation>
    </message>
</context>
<context>
    <name>Spelling</name>
    <message>
        <source>No suggestions</source>
        <translation>Keine Vorschläge</translation>
    </message>
    <message>
        <source>Add to dictionary</source>
        <translation>Zum Wörterbuch hinzufügen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
</context>
<context>
    <name>SpellingOptions</name>
    <message>
        <source>Spelling</source>
        <translation>Rechtschreibung</translation>
    </message>
    <message>
        <source>&amp;Languages</source>
        <translation>S&amp;prachen</translation>
    </message>
    <message>
        <source>Spelling languages</source>
        <translation>Sprachen der Rechtschreibprüfung</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>No spelling dictionary is installed (for example the package hunspell-en-us).</source>
        <translation>Es ist kein Wörterbuch für die Rechtschreibprüfung installiert (zum Beispiel das Paket hunspell-de-de).</translation>
    </message>
    <message>
        <source>Spelling: off</source>
        <translation>Rechtschreibprüfung: aus</translation>
    </message>
    <message>
        <source>Spelling: %1</source>
        <translation>Rechtschreibprüfung: %1</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>It is left untouched until another file is opened or created.</source>
        <translation>Sie bleibt unverändert, bis eine andere Datei geöffnet oder erstellt wird.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be read. %2
%3</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden. %2
%3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not look like a Halvedon database, so it was not loaded. %2 To use it anyway, open it with File &gt; Open.</source>
        <translation>„%1“ sieht nicht wie eine Halvedon-Datenbank aus und wurde deshalb nicht geladen. %2 Um sie trotzdem zu verwenden, öffnen Sie sie mit Datei &gt; Öffnen.</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>Yellow task: time to begin work</source>
        <translation>Gelbe Aufgabe: Zeit, mit der Arbeit zu beginnen</translation>
    </message>
    <message>
        <source>Red task: needs attention</source>
        <translation>Rote Aufgabe: braucht Aufmerksamkeit</translation>
    </message>
    <message>
        <source>Green task: completed</source>
        <translation>Grüne Aufgabe: erledigt</translation>
    </message>
    <message>
        <source>White task: no warning date reached yet</source>
        <translation>Weiße Aufgabe: noch kein Warndatum erreicht</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Main area</source>
        <translation>Hauptbereich</translation>
    </message>
    <message>
        <source>Work area</source>
        <translation>Arbeitsbereich</translation>
    </message>
    <message>
        <source>Splitter</source>
        <translation>Trennleiste</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Notes/Tasks</source>
        <translation>Notizen/Aufgaben</translation>
    </message>
    <message>
        <source>Colour filter</source>
        <translation>Farbfilter</translation>
    </message>
    <message>
        <source>Show only the white tasks</source>
        <translation>Nur die weißen Aufgaben zeigen</translation>
    </message>
    <message>
        <source>Show only the yellow tasks</source>
        <translation>Nur die gelben Aufgaben zeigen</translation>
    </message>
    <message>
        <source>Show only the red tasks</source>
        <translation>Nur die roten Aufgaben zeigen</translation>
    </message>
    <message>
        <source>Show only the green tasks</source>
        <translation>Nur die grünen Aufgaben zeigen</translation>
    </message>
    <message>
        <source>Show all tasks</source>
        <translation>Alle Aufgaben zeigen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Search bar</source>
        <translation>Suchleiste</translation>
    </message>
    <message>
        <source>Search keywords</source>
        <translation>Schlüsselwörter suchen</translation>
    </message>
    <message>
        <source>Search keywords. Double click to clear.</source>
        <translation>Schlüsselwörter suchen. Doppelklick leert das Feld.</translation>
    </message>
    <message>
        <source>Type keywords…</source>
        <translation>Suchwörter…</translation>
    </message>
    <message>
        <source>Search Text</source>
        <translation>Im Text suchen</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Keywords bar</source>
        <translation>Schlüsselwortleiste</translation>
    </message>
    <message>
        <source>Keywords editor</source>
        <translation>Schlüsselwörter bearbeiten</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Undo delete</source>
        <translation>Löschen rückgängig</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Recently deleted and changed…</source>
        <translation>Zuletzt gelöscht und geändert…</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Halvedon is waiting for an answer in one of its dialogs. Nothing was done; answer it and try again.
</source>
        <translation>Halvedon wartet in einem seiner Dialoge auf eine Antwort. Es wurde nichts ausgeführt; beantworten Sie den Dialog und versuchen Sie es erneut.
</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>Dat&amp;ei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Service</source>
        <translation>Extra&amp;s</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;as</source>
        <translation>Speichern &amp;unter</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;Undo delete</source>
        <translation>Löschen &amp;rückgängig</translation>
    </message>
    <message>
        <source>&amp;Recently deleted and changed…</source>
        <translation>&amp;Zuletzt gelöscht und geändert…</translation>
    </message>
    <message>
        <source>Days left</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Add task. Before adding task, type in keywords in the keywords field</source>
        <translation>Aufgabe hinzufügen. Geben Sie vorher die Schlüsselwörter in das Schlüsselwortfeld ein</translation>
    </message>
    <message>
        <source>Add note. Before adding note, type in keywords in the keywords field</source>
        <translation>Notiz hinzufügen. Geben Sie vorher die Schlüsselwörter in das Schlüsselwortfeld ein</translation>
    </message>
    <message>
        <source>Delete the selected task</source>
        <translation>Die gewählte Aufgabe löschen</translation>
    </message>
    <message>
        <source>Delete the selected note</source>
        <translation>Die gewählte Notiz löschen</translation>
    </message>
    <message>
        <source>Switch to notes</source>
        <translation>Zu den Notizen wechseln</translation>
    </message>
    <message>
        <source>Switch to tasks</source>
        <translation>Zu den Aufgaben wechseln</translation>
    </message>
    <message>
        <source>task</source>
        <comment>Delete the %1</comment>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>note</source>
        <comment>Delete the %1</comment>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Delete the %1 &quot;%2&quot; ?</source>
        <translation>%1 „%2“ löschen?</translation>
    </message>
    <message>
        <source>
The databases themselves are untouched.</source>
        <translation>
Die Datenbanken selbst bleiben unverändert.</translation>
    </message>
    <message>
        <source>
The settings of this session (window size, fonts, search texts) are not saved; the old settings file is kept.</source>
        <translation>
Die Einstellungen dieser Sitzung (Fenstergröße, Schriften, Suchtexte) werden nicht gespeichert; die alte Einstellungsdatei bleibt erhalten.</translation>
    </message>
    <message>
        <source>Add a record with these keywords?</source>
        <translation>Einen Eintrag mit diesen Schlüsselwörtern hinzufügen?</translation>
    </message>
    <message>
        <source>What links here</source>
        <translation>Was hierher verweist</translation>
    </message>
    <message>
        <source>Task: %1</source>
        <translation>Aufgabe: %1</translation>
    </message>
    <message>
        <source>Note: %1</source>
        <translation>Notiz: %1</translation>
    </message>
    <message>
        <source>No record links here</source>
        <translation>Kein Eintrag verweist hierher</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Drucken…</translation>
    </message>
    <message>
        <source>Export as P&amp;DF…</source>
        <translation>Als &amp;PDF exportieren…</translation>
    </message>
    <message>
        <source>Export as &amp;HTML…</source>
        <translation>Als &amp;HTML exportieren…</translation>
    </message>
    <message>
        <source>Export as PDF</source>
        <translation>Als PDF exportieren</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Export as HTML</source>
        <translation>Als HTML exportieren</translation>
    </message>
    <message>
        <source>HTML files (*.html *.htm)</source>
        <translation>HTML-Dateien (*.html *.htm)</translation>
    </message>
    <message>
        <source>Divider between the list and the editor</source>
        <translation>Trennleiste zwischen Liste und Editor</translation>
    </message>
    <message>
        <source>More tools</source>
        <translation>Weitere Werkzeuge</translation>
    </message>
</context>
<context>
    <name>AboutBox</name>
    <message>
        <source>About Halvedon</source>
        <translation>Über Halvedon</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>E-mail:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>Homepage:</source>
        <translation>Webseite:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Autosave</source>
        <translation>Automatisch speichern</translation>
    </message>
    <message>
        <source>Save the changes &amp;without asking</source>
        <translation>Änderungen ohne &amp;Nachfrage speichern</translation>
    </message>
    <message>
        <source>Search &amp;panel font</source>
        <translation>Schrift der &amp;Suchleiste</translation>
    </message>
    <message>
        <source>Change font</source>
        <translation>Schrift ändern</translation>
    </message>
    <message>
        <source>Change search panel font</source>
        <translation>Schrift der Suchleiste ändern</translation>
    </message>
    <message>
        <source>Change search panel font color</source>
        <translation>Schriftfarbe der Suchleiste ändern</translation>
    </message>
    <message>
        <source>&amp;Editor font</source>
        <translation>Schrift des &amp;Editors</translation>
    </message>
    <message>
        <source>Change editor font</source>
        <translation>Schrift des Editors ändern</translation>
    </message>
    <message>
        <source>Change editor font color</source>
        <translation>Schriftfarbe des Editors ändern</translation>
    </message>
    <message>
        <source>Editor &amp;background color</source>
        <translation>&amp;Hintergrundfarbe des Editors</translation>
    </message>
    <message>
        <source>Change color</source>
        <translation>Farbe ändern</translation>
    </message>
    <message>
        <source>Change editor background color</source>
        <translation>Hintergrundfarbe des Editors ändern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Always at hand</source>
        <translation>Immer zur Hand</translation>
    </message>
    <message>
        <source>Closing the window keeps Halvedon in the &amp;tray</source>
        <translation>Beim Schließen des Fensters bleibt Halvedon im System&amp;bereich</translation>
    </message>
    <message>
        <source>&amp;Remind me when a task turns yellow or red</source>
        <translation>E&amp;rinnern, wenn eine Aufgabe gelb oder rot wird</translation>
    </message>
    <message>
        <source>&amp;Start Halvedon when I log in</source>
        <translation>Halvedon bei der &amp;Anmeldung starten</translation>
    </message>
    <message>
        <source>Font color</source>
        <translation>Schriftfarbe</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>&amp;Ignore accents (cafe finds Café)</source>
        <translation>Akzente &amp;ignorieren (cafe findet Café)</translation>
    </message>
    <message>
        <source>Editor background color sample</source>
        <translation>Muster der Hintergrundfarbe des Editors</translation>
    </message>
</context>
<context>
    <name>SyncController</name>
    <message>
        <source>A file sync tool left another version of &quot;%1&quot; beside it:
&quot;%2&quot;

Yes merges its records into your database (a record changed in both is kept twice) and moves the copy to &quot;%3&quot;. No leaves the copy where it is.</source>
        <translation>Ein Synchronisationsprogramm hat eine andere Fassung von „%1“ daneben abgelegt:
„%2“

Ja führt ihre Einträge mit Ihrer Datenbank zusammen (ein auf beiden Seiten geänderter Eintrag wird doppelt behalten) und verschiebt die Kopie nach „%3“. Nein lässt die Kopie, wo sie ist.</translation>
    </message>
</context>
<context>
    <name>TaskPanel</name>
    <message>
        <source>Task panel</source>
        <translation>Aufgabenleiste</translation>
    </message>
    <message>
        <source>Task options</source>
        <translation>Aufgabenoptionen</translation>
    </message>
    <message>
        <source>        status by color        </source>
        <translation>      Status nach Farbe      </translation>
    </message>
    <message>
        <source>Rule above the completion date</source>
        <translation>Linie über dem Fälligkeitsdatum</translation>
    </message>
    <message>
        <source>The task must be</source>
        <translation>Die Aufgabe muss</translation>
    </message>
    <message>
        <source>completed by the date:</source>
        <translation>erledigt sein bis:</translation>
    </message>
    <message>
        <source>Completion date</source>
        <translation>Fälligkeitsdatum</translation>
    </message>
    <message>
        <source>run the task weekly</source>
        <translation>jede Woche</translation>
    </message>
    <message>
        <source>run the task monthly</source>
        <translation>jeden Monat</translation>
    </message>
    <message>
        <source>Rule above the yellow date</source>
        <translation>Linie über dem gelben Datum</translation>
    </message>
    <message>
        <source>Date to begin work:</source>
        <translation>Arbeitsbeginn am:</translation>
    </message>
    <message>
        <source>Yellow date</source>
        <translation>Gelbes Datum</translation>
    </message>
    <message>
        <source>or</source>
        <translation>oder</translation>
    </message>
    <message>
        <source>Yellow days prior</source>
        <translation>Gelb Tage vorher</translation>
    </message>
    <message>
        <source>days prior </source>
        <translation>Tage vor </translation>
    </message>
    <message>
        <source>to the completion date</source>
        <translation>dem Fälligkeitsdatum</translation>
    </message>
    <message>
        <source>(marked with yellow)</source>
        <translation>(gelb markiert)</translation>
    </message>
    <message>
        <source>Rule above the red date</source>
        <translation>Linie über dem roten Datum</translation>
    </message>
    <message>
        <source>The task requires more</source>
        <translation>Die Aufgabe wird</translation>
    </message>
    <message>
        <source>attention after the date:</source>
        <translation>dringend ab:</translation>
    </message>
    <message>
        <source>Red date</source>
        <translation>Rotes Datum</translation>
    </message>
    <message>
        <source>Red days prior</source>
        <translation>Rot Tage vorher</translation>
    </message>
    <message>
        <source>(marked with red)</source>
        <translation>(rot markiert)</translation>
    </message>
    <message>
        <source>Rule above Task is completed</source>
        <translation>Linie über „Aufgabe ist erledigt“</translation>
    </message>
    <message>
        <source>Task is completed</source>
        <translation>Aufgabe ist erledigt</translation>
    </message>
    <message>
        <source>(marked with green)</source>
        <translation>(grün markiert)</translation>
    </message>
</context>
<context>
    <name>Trash</name>
    <message>
        <source>The trash &quot;%1&quot; cannot be read: %2</source>
        <translation>Der Papierkorb „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot create the folder &quot;%1&quot; for the trash &quot;%2&quot;.</source>
        <translation>Der Ordner „%1“ für den Papierkorb „%2“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>
It is not written over.</source>
        <translation>
Er wird nicht überschrieben.</translation>
    </message>
    <message>
        <source>The trash &quot;%1&quot; kept being changed by another program while Halvedon wrote it.</source>
        <translation>Der Papierkorb „%1“ wurde immer wieder von einem anderen Programm geändert, während Halvedon ihn schrieb.</translation>
    </message>
</context>
<context>
    <name>TrashController</name>
    <message>
        <source>
Nothing is restored.</source>
        <translation>
Es wird nichts wiederhergestellt.</translation>
    </message>
    <message>
        <source>The trash &quot;%1&quot; is empty: nothing deleted or changed in &quot;%2&quot; is kept.</source>
        <translation>Der Papierkorb „%1“ ist leer: Aus „%2“ ist nichts Gelöschtes oder Geändertes aufbewahrt.</translation>
    </message>
    <message>
        <source>No deleted %1 is kept in the trash &quot;%2&quot;: there is nothing to bring back.</source>
        <translation>Im Papierkorb „%2“ ist keine gelöschte %1 aufbewahrt: Es gibt nichts zurückzuholen.</translation>
    </message>
    <message>
        <source>task</source>
        <comment>No deleted %1</comment>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>note</source>
        <comment>No deleted %1</comment>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>The record is back in the database, but it could not be taken out of the trash, so it is still listed there.
</source>
        <translation>Der Eintrag ist wieder in der Datenbank, konnte aber nicht aus dem Papierkorb genommen werden und steht dort deshalb noch.
</translation>
    </message>
</context>
<context>
    <name>TrashDialog</name>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>deleted</source>
        <translation>gelöscht</translation>
    </message>
    <message>
        <source>replaced</source>
        <translation>ersetzt</translation>
    </message>
    <message>
        <source>Recently deleted and changed</source>
        <translation>Zuletzt gelöscht und geändert</translation>
    </message>
    <message>
        <source>Kept in &quot;%1&quot;. A restored record is added at the end of the database (with &quot;+&quot; after its keywords when they are taken).</source>
        <translation>Aufbewahrt in „%1“. Ein wiederhergestellter Eintrag wird am Ende der Datenbank angefügt (mit „+“ nach seinen Schlüsselwörtern, wenn diese schon vergeben sind).</translation>
    </message>
    <message>
        <source>Deleted and replaced records</source>
        <translation>Gelöschte und ersetzte Einträge</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Schlüsselwörter</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Wann</translation>
    </message>
    <message>
        <source>What</source>
        <translation>Was</translation>
    </message>
</context>
<context>
    <name>TrashRecords</name>
    <message>
        <source>task</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; cannot be put in the trash</source>
        <translation>%1 „%2“ kann nicht in den Papierkorb gelegt werden</translation>
    </message>
    <message>
        <source>The old version of the %1 &quot;%2&quot; cannot be put in the trash</source>
        <translation>Die alte Fassung (%1 „%2“) kann nicht in den Papierkorb gelegt werden</translation>
    </message>
    <message>
        <source>Yes deletes it all the same: it cannot be brought back then. No keeps it in the database.</source>
        <translation>Ja löscht sie trotzdem: Dann kann sie nicht zurückgeholt werden. Nein behält sie in der Datenbank.</translation>
    </message>
    <message>
        <source>Yes saves your change all the same: the old version cannot be brought back then. No leaves the database as it was; your change stays in the editor.</source>
        <translation>Ja speichert Ihre Änderung trotzdem: Die alte Fassung kann dann nicht zurückgeholt werden. Nein lässt die Datenbank, wie sie war; Ihre Änderung bleibt im Editor.</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; could not be read, so nothing is restored into it. Open or create a database first.</source>
        <translation>Die Datenbankdatei „%1“ konnte nicht gelesen werden, deshalb wird nichts in sie wiederhergestellt. Öffnen oder erstellen Sie zuerst eine Datenbank.</translation>
    </message>
</context>
</TS>
