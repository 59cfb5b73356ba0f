<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AddWordCommand</name>
    <message>
        <source>%1 could not be added to the dictionary!</source>
        <translation>%1 konnte nicht zum Wörterbuch hinzugefügt werden!</translation>
    </message>
    <message>
        <source>The error message was: </source>
        <translation>Die Fehlermeldung lautete: </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>CheckReport</name>
    <message numerus="yes">
        <source>%n words checked: </source>
        <translation>
            <numerusform>%n Wort geprüft: </numerusform>
            <numerusform>%n Wörter geprüft: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n wrong words found! (%1%)</source>
        <translation>
            <numerusform>%n falsches Wort gefunden! (%1 %)</numerusform>
            <numerusform>%n falsche Wörter gefunden! (%1 %)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>searched in %n words</source>
        <translation>
            <numerusform>in %n Wort gesucht</numerusform>
            <numerusform>in %n Wörtern gesucht</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DictionaryLock</name>
    <message>
        <source>It is a symbolic link, not a regular file.</source>
        <translation>Es handelt sich um eine symbolische Verknüpfung, nicht um eine reguläre Datei.</translation>
    </message>
    <message>
        <source>The lock file %1 of the dictionary %2 cannot be used. %3 Remove it and try again.</source>
        <translation>Die Sperrdatei %1 des Wörterbuchs %2 kann nicht verwendet werden. %3 Entfernen Sie sie und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Could not create the lock file %1: %2</source>
        <translation>Die Sperrdatei %1 konnte nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>The dictionary %1 is being changed by another program, which has held its lock file %2 for more than %3 seconds. Try again later.</source>
        <translation>Das Wörterbuch %1 wird gerade von einem anderen Programm geändert, das seine Sperrdatei %2 seit mehr als %3 Sekunden hält. Versuchen Sie es später erneut.</translation>
    </message>
</context>
<context>
    <name>DictionaryText</name>
    <message>
        <source>Overflow: the dictionary&apos;s Windows-1252 text comes to %1 bytes in the system code page, more than %2</source>
        <translation>Überlauf: Der Windows-1252-Text des Wörterbuchs ergibt in der Codepage des Systems %1 Bytes, mehr als %2</translation>
    </message>
    <message>
        <source>The word &quot;%1&quot; cannot be added: the dictionary %2 is written in Windows-1252, which has no &quot;%3&quot;</source>
        <translation>Das Wort „%1“ kann nicht hinzugefügt werden: Das Wörterbuch %2 ist in Windows-1252 geschrieben, das kein „%3“ kennt</translation>
    </message>
</context>
<context>
    <name>DocumentState</name>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
</context>
<context>
    <name>FontCommand</name>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
</context>
<context>
    <name>NotTextNotice</name>
    <message>
        <source>The file &quot;%1&quot; holds NUL bytes and does not look like a text file. Saving it from here can change its bytes.</source>
        <translation>Die Datei „%1“ enthält NUL-Bytes und scheint keine Textdatei zu sein. Wenn Sie sie hier speichern, können sich ihre Bytes ändern.</translation>
    </message>
</context>
<context>
    <name>OutOfMemory</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>PageSetupDialog</name>
    <message>
        <source>&amp;Portrait</source>
        <translation>&amp;Hochformat</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>&amp;Querformat</translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation>Seite einrichten</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Ausrichtung</translation>
    </message>
</context>
<context>
    <name>PrintCommands</name>
    <message>
        <source>PDF Documents|*.pdf|All Files (*.*)|*.*</source>
        <translation>PDF-Dokumente|*.pdf|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation>Seite einrichten</translation>
    </message>
    <message>
        <source>Print to PDF</source>
        <translation>Als PDF drucken</translation>
    </message>
    <message>
        <source>Untitled.pdf</source>
        <translation>Unbenannt.pdf</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Error :%1</source>
        <translation>Fehler: %1</translation>
    </message>
</context>
<context>
    <name>Printer</name>
    <message>
        <source>The file %1 could not be written.</source>
        <translation>Die Datei %1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The printer %1 could not print the document.</source>
        <translation>Der Drucker %1 konnte das Dokument nicht drucken.</translation>
    </message>
    <message>
        <source>No printer could take the document.</source>
        <translation>Kein Drucker konnte das Dokument annehmen.</translation>
    </message>
    <message>
        <source>No printer is installed or available.</source>
        <translation>Es ist kein Drucker installiert oder verfügbar.</translation>
    </message>
    <message>
        <source>Invalid property value</source>
        <translation>Ungültiger Eigenschaftswert</translation>
    </message>
</context>
<context>
    <name>QtCommonDialog</name>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation>Seite einrichten</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
</context>
<context>
    <name>RecoveryKeeper</name>
    <message>
        <source>written</source>
        <extracomment>Fills &quot;The recovery copy of ... could not be %2 in ...&quot;.</extracomment>
        <translation>geschrieben</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Penwick was closed without saving &quot;%1&quot;. Restore the text it held?</source>
        <translation>Penwick wurde geschlossen, ohne „%1“ zu speichern. Soll der darin enthaltene Text wiederhergestellt werden?</translation>
    </message>
    <message>
        <source>The recovery copy of &quot;%1&quot; could not be %2 in &quot;%3&quot;.
%4
Until it can, unsaved text is lost if Penwick is closed without saving.</source>
        <translation>Die Wiederherstellungskopie von „%1“ konnte in „%3“ nicht %2 werden.
%4
Bis das gelingt, geht ungespeicherter Text verloren, wenn Penwick ohne Speichern geschlossen wird.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>RecoveryStore</name>
    <message>
        <source>It is not a recovery copy of Penwick.</source>
        <translation>Die Datei ist keine Wiederherstellungskopie von Penwick.</translation>
    </message>
    <message>
        <source>Its description is cut off.</source>
        <translation>Die Beschreibung der Kopie ist abgeschnitten.</translation>
    </message>
    <message>
        <source>Its description cannot be read.</source>
        <translation>Die Beschreibung der Kopie kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Its description names no document that Penwick can write.</source>
        <translation>Die Beschreibung der Kopie nennt kein Dokument, das Penwick schreiben kann.</translation>
    </message>
    <message>
        <source>Its text is %1 bytes long, not %2 as it says.</source>
        <translation>Der Text der Kopie ist %1 Bytes lang statt der angegebenen %2.</translation>
    </message>
    <message>
        <source>Its text has changed since it was written.</source>
        <translation>Der Text der Kopie hat sich seit dem Schreiben verändert.</translation>
    </message>
    <message>
        <source>Its text is not valid UTF-8.</source>
        <translation>Der Text der Kopie ist kein gültiges UTF-8.</translation>
    </message>
    <message>
        <source>The folder cannot be made.</source>
        <translation>Der Ordner kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Keine Berechtigung</translation>
    </message>
    <message>
        <source>Its lock file cannot be made.</source>
        <translation>Die Sperrdatei im Ordner kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The folder is not open.</source>
        <translation>Der Ordner ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a recovery copy of yours and was left alone.</source>
        <translation>Die Datei „%1“ ist keine Ihrer Wiederherstellungskopien und wurde unverändert gelassen.</translation>
    </message>
    <message>
        <source>The recovery copy &quot;%1&quot; cannot be read and was %2.
%3</source>
        <translation>Die Wiederherstellungskopie „%1“ kann nicht gelesen werden und wurde %2.
%3</translation>
    </message>
    <message>
        <source>set aside as &quot;%1&quot;</source>
        <extracomment>Fills &quot;The recovery copy ... cannot be read and was %2.&quot;</extracomment>
        <translation>als „%1“ beiseitegelegt</translation>
    </message>
    <message>
        <source>left alone</source>
        <extracomment>Fills &quot;The recovery copy ... cannot be read and was %2.&quot;</extracomment>
        <translation>unverändert gelassen</translation>
    </message>
</context>
<context>
    <name>RecoveryWriter</name>
    <message>
        <source>written</source>
        <extracomment>Fills &quot;The recovery copy of ... could not be %2 in ...&quot;.</extracomment>
        <translation>geschrieben</translation>
    </message>
    <message>
        <source>removed</source>
        <extracomment>Fills &quot;The recovery copy of ... could not be %2 in ...&quot;.</extracomment>
        <translation>entfernt</translation>
    </message>
</context>
<context>
    <name>RichTextBox</name>
    <message>
        <source>This document has a line of more than a million characters: it is shown in pieces and cannot be edited here.</source>
        <translation>Dieses Dokument hat eine Zeile mit mehr als einer Million Zeichen: Es wird in Stücken angezeigt und kann hier nicht bearbeitet werden.</translation>
    </message>
</context>
<context>
    <name>RuntimeError</name>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
</context>
<context>
    <name>SearchDialog</name>
    <message>
        <source>No occurrence was replaced.</source>
        <translation>Es wurde nichts ersetzt.</translation>
    </message>
    <message>
        <source>1 occurrence was replaced.</source>
        <translation>1 Fundstelle wurde ersetzt.</translation>
    </message>
    <message>
        <source>%1 occurrences were replaced.</source>
        <translation>%1 Fundstellen wurden ersetzt.</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Suchen nach:</translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Nur &amp;ganzes Wort</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>Groß-/&amp;Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cannot find &quot;%1&quot;</source>
        <translation>„%1“ wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Penwick has finished searching the document.
</source>
        <translation>Penwick hat das Durchsuchen des Dokuments beendet.
</translation>
    </message>
</context>
<context>
    <name>TypingCheck</name>
    <message>
        <source>Add to Dictionary</source>
        <translation>Zum Wörterbuch hinzufügen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
</context>
<context>
    <name>UserDictionary</name>
    <message>
        <source>Could not read %1: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Overflow: the new dictionary would hold %1 bytes</source>
        <translation>Überlauf: Das neue Wörterbuch hätte %1 Bytes</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
</context>
<context>
    <name>Utf16Text</name>
    <message>
        <source>It is marked as UTF-16 but holds a surrogate without its pair at byte %1.</source>
        <translation>Sie ist als UTF-16 gekennzeichnet, enthält aber bei Byte %1 ein Ersatzzeichen ohne sein Gegenstück.</translation>
    </message>
    <message>
        <source>It is marked as UTF-16 but its length is an odd number of bytes.</source>
        <translation>Sie ist als UTF-16 gekennzeichnet, ihre Länge ist aber eine ungerade Zahl von Bytes.</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>Es handelt sich um einen Ordner, nicht um eine Datei.</translation>
    </message>
    <message>
        <source>It is a named pipe, not a regular file.</source>
        <translation>Es handelt sich um eine benannte Pipe, nicht um eine reguläre Datei.</translation>
    </message>
    <message>
        <source>It is a socket, not a regular file.</source>
        <translation>Es handelt sich um einen Socket, nicht um eine reguläre Datei.</translation>
    </message>
    <message>
        <source>It is a device, not a regular file.</source>
        <translation>Es handelt sich um ein Gerät, nicht um eine reguläre Datei.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Es handelt sich nicht um eine reguläre Datei.</translation>
    </message>
    <message>
        <source>The file is too large: %1 bytes, more than %2.</source>
        <translation>Die Datei ist zu groß: %1 Bytes, mehr als %2.</translation>
    </message>
</context>
<context>
    <name>WordList</name>
    <message>
        <source>Overflow: a word list of %1 bytes is too long</source>
        <translation>Überlauf: Eine Wortliste von %1 Bytes ist zu lang</translation>
    </message>
    <message>
        <source>Index out of range: a word at %1 of %2 bytes lies outside its text</source>
        <translation>Index außerhalb des gültigen Bereichs: Ein Wort bei %1 von %2 Bytes liegt außerhalb seines Textes</translation>
    </message>
</context>
<context>
    <name>basRegistry</name>
    <message>
        <source>Penwick could not create necessary registry keys.</source>
        <translation>Penwick konnte die nötigen Registrierungsschlüssel nicht anlegen.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About Penwick</source>
        <translation>Über Penwick</translation>
    </message>
    <message>
        <source>Created by Orrinvale</source>
        <translation>Erstellt von Orrinvale</translation>
    </message>
    <message>
        <source>Spell Check and Suggestor by Quembly</source>
        <translation>Rechtschreibprüfung und Vorschläge von Quembly</translation>
    </message>
</context>
<context>
    <name>frmFind</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
</context>
<context>
    <name>frmInit</name>
    <message>
        <source>Initializing spell check engine...</source>
        <translation>Die Rechtschreibprüfung wird gestartet …</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Text Documents|*.txt|All Files (*.*)|*.*</source>
        <translation>Textdokumente|*.txt|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>(filename) - Penwick</source>
        <translation>(Dateiname) - Penwick</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen …</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter …</translation>
    </message>
    <message>
        <source>Page Se&amp;tup...</source>
        <translation>Seite &amp;einrichten …</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen …</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>&amp;Replace...</source>
        <translation>Erset&amp;zen …</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alles &amp;markieren</translation>
    </message>
    <message>
        <source>Time/&amp;Date</source>
        <translation>&amp;Uhrzeit/Datum</translation>
    </message>
    <message>
        <source>F&amp;ormat</source>
        <translation>F&amp;ormat</translation>
    </message>
    <message>
        <source>&amp;Word Wrap</source>
        <translation>&amp;Zeilenumbruch</translation>
    </message>
    <message>
        <source>Set &amp;Font...</source>
        <translation>&amp;Schriftart …</translation>
    </message>
    <message>
        <source>&amp;Spell Check</source>
        <translation>&amp;Rechtschreibung</translation>
    </message>
    <message>
        <source>&amp;Check Spelling</source>
        <translation>&amp;Rechtschreibung prüfen</translation>
    </message>
    <message>
        <source>&amp;Initialize on Startup</source>
        <translation>Beim &amp;Start laden</translation>
    </message>
    <message>
        <source>Check As You &amp;Type</source>
        <translation>&amp;Während der Eingabe prüfen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About Penwick</source>
        <translation>Ü&amp;ber Penwick</translation>
    </message>
    <message>
        <source>Save changes to Document?</source>
        <translation>Änderungen am Dokument speichern?</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>opened</source>
        <extracomment>Fills &quot;The file ... could not be %2.&quot;</extracomment>
        <translation>geöffnet</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; has a line of more than a million characters. It is shown in pieces and cannot be edited here; saving keeps its text as it is.</source>
        <translation>Die Datei „%1“ hat eine Zeile mit mehr als einer Million Zeichen. Sie wird in Stücken angezeigt und kann hier nicht bearbeitet werden; beim Speichern bleibt ihr Text, wie er ist.</translation>
    </message>
    <message>
        <source>saved</source>
        <extracomment>Fills &quot;The file ... could not be %2.&quot;</extracomment>
        <translation>gespeichert</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be %2.
%3</source>
        <translation>Die Datei „%1“ konnte nicht %2 werden.
%3</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Could not initialize spell checker dictionary.</source>
        <translation>Das Wörterbuch der Rechtschreibprüfung konnte nicht geladen werden.</translation>
    </message>
</context>
<context>
    <name>frmReplace</name>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>Replace All</source>
        <translation>Alle ersetzen</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>Ersetzen durch:</translation>
    </message>
    <message>
        <source>The document would grow too large: nothing was replaced.</source>
        <translation>Das Dokument würde zu groß: Es wurde nichts ersetzt.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>frmSpelling</name>
    <message>
        <source>Spelling</source>
        <translation>Rechtschreibung</translation>
    </message>
    <message>
        <source>Words not found in dictionary:</source>
        <translation>Nicht im Wörterbuch gefundene Wörter:</translation>
    </message>
    <message>
        <source>Suggestions:</source>
        <translation>Vorschläge:</translation>
    </message>
    <message>
        <source>Replace the word</source>
        <translation>Wort ersetzen</translation>
    </message>
    <message>
        <source>AddWord</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Ignore it!</source>
        <translation>Ignorieren!</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>%1 added to Database!</source>
        <translation>%1 wurde zum Wörterbuch hinzugefügt!</translation>
    </message>
</context>
<context>
    <name>mdArrayfunctions</name>
    <message>
        <source>Invalid procedure call: a character count of %1</source>
        <translation>Ungültiger Prozeduraufruf: eine Zeichenzahl von %1</translation>
    </message>
    <message>
        <source>Index out of range: the word at position %1 is empty and cannot be indexed</source>
        <translation>Index außerhalb des gültigen Bereichs: Das Wort an Position %1 ist leer und kann nicht indiziert werden</translation>
    </message>
    <message>
        <source>Overflow: %1 words are too many to index</source>
        <translation>Überlauf: %1 Wörter sind zu viele für den Index</translation>
    </message>
    <message>
        <source>Index out of range: there is no word list to index</source>
        <translation>Index außerhalb des gültigen Bereichs: Es gibt keine Wortliste zum Indizieren</translation>
    </message>
</context>
<context>
    <name>mdSpellcheck</name>
    <message>
        <source>Could not read %1: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The dictionary %1 could not be created:</source>
        <translation>Das Wörterbuch %1 konnte nicht angelegt werden:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The choosen seperator isn&apos;t valid!</source>
        <translation>Das gewählte Trennzeichen ist ungültig!</translation>
    </message>
    <message>
        <source>An actual Wordlist can be downloaded at: </source>
        <translation>Eine aktuelle Wortliste kann hier heruntergeladen werden: </translation>
    </message>
    <message>
        <source>Should I execute this link?</source>
        <translation>Soll dieser Link geöffnet werden?</translation>
    </message>
    <message>
        <source>Download Wordlist</source>
        <translation>Wortliste herunterladen</translation>
    </message>
    <message>
        <source>When you have downloaded this file, unpack it to: </source>
        <translation>Wenn Sie diese Datei heruntergeladen haben, entpacken Sie sie nach: </translation>
    </message>
    <message>
        <source>and restart the program!</source>
        <translation>und starten Sie das Programm neu!</translation>
    </message>
    <message>
        <source>Thanks to Tessaly for the Webspace!</source>
        <translation>Danke an Tessaly für den Webspace!</translation>
    </message>
    <message>
        <source>Word list couldn&apos;t be found!</source>
        <translation>Die Wortliste wurde nicht gefunden!</translation>
    </message>
    <message>
        <source>Should a new one be created?</source>
        <translation>Soll eine neue angelegt werden?</translation>
    </message>
    <message>
        <source>An error has occured while loading the dictionary!</source>
        <translation>Beim Laden des Wörterbuchs ist ein Fehler aufgetreten!</translation>
    </message>
    <message>
        <source>This could be caused by an empty or damaged file!</source>
        <translation>Die Ursache kann eine leere oder beschädigte Datei sein!</translation>
    </message>
    <message>
        <source>The error message was: </source>
        <translation>Die Fehlermeldung lautete: </translation>
    </message>
    <message>
        <source>The dictionary holds no words</source>
        <translation>Das Wörterbuch enthält keine Wörter</translation>
    </message>
    <message>
        <source>The dictionary holds no word ended by the separator</source>
        <translation>Das Wörterbuch enthält kein Wort, das mit dem Trennzeichen endet</translation>
    </message>
    <message>
        <source>No codec for the dictionary</source>
        <translation>Kein Codec für das Wörterbuch</translation>
    </message>
    <message>
        <source>There is no word to add</source>
        <translation>Es gibt kein Wort zum Hinzufügen</translation>
    </message>
    <message>
        <source>A word to add cannot hold a line break</source>
        <translation>Ein hinzuzufügendes Wort darf keinen Zeilenumbruch enthalten</translation>
    </message>
    <message>
        <source>Source file does not exist</source>
        <translation>Die Quelldatei existiert nicht</translation>
    </message>
    <message>
        <source>Overflow: with the word, %1 would hold %2 bytes, more than %3</source>
        <translation>Überlauf: Mit dem Wort hätte %1 %2 Bytes, mehr als %3</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
</context>
</TS>
