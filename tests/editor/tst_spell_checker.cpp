/*
 * Checks how dictionaries are found, chosen for a locale and used by SpellChecker, and how
 * personal and ignored words behave. Most tests follow one order: build a checker from a
 * dictionary list and a personal word file, call set_languages, wait for the background load, then
 * ask about words. Waiting matters, because until loading is done each word counts as known and a
 * check for a wrong word would fail. The two basic dictionaries are shared by all tests, while the
 * personal word file lives in a folder made anew for each one.
 */
#include "editor/spell_checker.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The Hunspell wrapper on small dictionaries written here, so the answers do
// not depend on which dictionaries the machine has.
class TestSpellChecker : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void finds_dictionaries();
    void dictionary_for_locale_data();
    void dictionary_for_locale();
    void any_chosen_dictionary_knows_a_word();
    void suggests_at_most_eight();
    void reads_a_legacy_encoded_dictionary();
    void personal_words_are_kept();
    void personal_list_that_cannot_be_written();
    void ignored_words_last_the_session();

  private:
    // A dictionary `code` of `words` in folder `dir`, its .aff saying `set`.
    static void write_dictionary(const QString& dir, const QString& code, const QStringList& words,
                                 const QByteArray& set = "UTF-8");
    // Gives the shared xx_XX and zz_ZZ only; tests that need other dictionaries write them to a
    // folder of their own, so this list stays the same for all.
    QList<DictionaryFile> dictionaries() const { return find_dictionaries({dicts_.path()}); }
    std::unique_ptr<QTemporaryDir> home_;
    QTemporaryDir dicts_;
};

// Writes the pair of files Hunspell needs: the .aff names the encoding and the letters to try for
// suggestions, the .dic starts with its word count. Any set other than exactly "UTF-8" is written
// as Latin-1, so words must fit that encoding.
void TestSpellChecker::write_dictionary(const QString& dir, const QString& code,
                                        const QStringList& words, const QByteArray& set) {
    const QString base = QDir(dir).filePath(code);
    write_bytes(base + ".aff",
                "SET " + set + "\nTRY esianrtolcdugmphbyfvkwzESIANRTOLCDUGMPHBYFVKWZ'\n");
    QByteArray dic = QByteArray::number(words.size()) + "\n";
    for (const QString& w : words)
        dic += (set == "UTF-8" ? w.toUtf8() : w.toLatin1()) + "\n";
    write_bytes(base + ".dic", dic);
}

void TestSpellChecker::init() {
    // QTest calls init before every test function. Replacing the pointer deletes the previous
    // folder, so no personal list carries over from one test to the next.
    home_ = std::make_unique<QTemporaryDir>();
    // The shared folder outlives the single tests, so its files are written only on the first
    // call.
    static bool written = false;
    if (written)
        return;
    written = true;
    write_dictionary(dicts_.path(), "xx_XX", {"hallo", "welt", "katze"});
    write_dictionary(dicts_.path(), "zz_ZZ", {"house", "mouse"});
    // A second name for xx_XX, and a word list without its affix file.
    QFile::link(dicts_.filePath("xx_XX.dic"), dicts_.filePath("xx_YY.dic"));
    QFile::link(dicts_.filePath("xx_XX.aff"), dicts_.filePath("xx_YY.aff"));
    write_bytes(dicts_.filePath("lone_LN.dic"), "1\nlone\n");
}

void TestSpellChecker::finds_dictionaries() {
    QTemporaryDir later;
    write_dictionary(later.path(), "zz_ZZ", {"other"});
    write_dictionary(later.path(), "ab_AB", {"other"});
    // Folder order gives priority and the result is sorted by code. zz_ZZ exists in both folders
    // and is listed once, xx_YY is dropped as a link to xx_XX, and lone_LN is dropped for want of
    // an .aff file.
    const QList<DictionaryFile> found = find_dictionaries({dicts_.path(), later.path()});
    QStringList codes;
    for (const DictionaryFile& d : found)
        codes << d.code;
    QCOMPARE(codes, (QStringList{"ab_AB", "xx_XX", "zz_ZZ"}));
    QCOMPARE(found[2].dic_path, dicts_.filePath("zz_ZZ.dic")); // the first folder wins
    QCOMPARE(find_dictionaries({dicts_.filePath("missing")}).size(), 0);
}

// Each row: the installed codes, a locale and the codes chosen for it.
void TestSpellChecker::dictionary_for_locale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("chosen");
    QTest::addRow("exact") << "de_DE.UTF-8" << QStringList{"de_DE"};
    // There is no de_CH, so another dictionary of the same language is taken: de_AT, the first one
    // in the installed list.
    QTest::addRow("same language, other country") << "de_CH.UTF-8" << QStringList{"de_AT"};
    QTest::addRow("English country") << "en_AU" << QStringList{"en_GB"};
    QTest::addRow("modifier") << "ru_RU.UTF-8@latin" << QStringList{"ru_RU"};
    QTest::addRow("C locale is English") << "C" << QStringList{"en_US"};
    QTest::addRow("POSIX") << "POSIX" << QStringList{"en_US"};
    QTest::addRow("no dictionary") << "fr_FR.UTF-8" << QStringList{};
}

void TestSpellChecker::dictionary_for_locale() {
    QFETCH(QString, locale);
    QFETCH(QStringList, chosen);
    QList<DictionaryFile> installed;
    // Only the codes are filled in, since the choice is made from them alone and no file is
    // opened.
    for (const char* code : {"de_AT", "de_DE", "en_GB", "en_US", "ru_RU"})
        installed.append({QString::fromLatin1(code), {}, {}});
    QCOMPARE(dictionaries_for_locale(installed, locale), chosen);
}

void TestSpellChecker::any_chosen_dictionary_knows_a_word() {
    SpellChecker checker(dictionaries(), home_->filePath("words.txt"));
    QVERIFY(!checker.active());
    QVERIFY(checker.is_known("hause")); // nothing is wrong while spelling is off
    // The spy is made before set_languages, so it also catches the signal sent at once for the new
    // choice.
    QSignalSpy changed(&checker, &SpellChecker::answers_changed);
    checker.set_languages({"xx_XX", "nope", "zz_ZZ"});
    // Unknown codes are left out without an error, and the order of the rest is kept.
    QCOMPARE(checker.languages(), (QStringList{"xx_XX", "zz_ZZ"}));
    QVERIFY(checker.is_known("hause")); // nothing is marked while the dictionaries load
    QTRY_VERIFY(!checker.loading());    // loaded in a thread, taken in from the event loop
    QVERIFY(checker.active());
    QCOMPARE(changed.size(), 2); // chosen, then loaded
    // hallo is only in xx_XX and house only in zz_ZZ, so a word is accepted as soon as one
    // dictionary has it.
    QVERIFY(checker.is_known("hallo"));
    QVERIFY(checker.is_known("house"));
    QVERIFY(checker.is_known("Hallo")); // capitalised at a sentence's start
    QVERIFY(!checker.is_known("hause"));
    // The is_known call above stored its answer. That store has to be emptied when the languages
    // change, or words would be judged by dictionaries no longer chosen.
    QVERIFY(checker.is_remembered("hause"));
    checker.set_languages({"zz_ZZ"});
    checker.wait_for_languages();
    QVERIFY(!checker.is_remembered("hause")); // answers of other dictionaries are gone
    QVERIFY(!checker.is_known("hallo"));
    QVERIFY(checker.suggestions("mous").contains("mouse"));
}

void TestSpellChecker::suggests_at_most_eight() {
    // All twelve words differ from "zat" only in the first letter, so there are more candidates
    // than the default limit of eight lets through.
    write_dictionary(
        home_->path(), "ca_CA",
        {"cat", "bat", "hat", "mat", "rat", "sat", "pat", "fat", "vat", "tat", "gat", "lat"});
    SpellChecker checker(find_dictionaries({home_->path()}), home_->filePath("words.txt"));
    checker.set_languages({"ca_CA"});
    checker.wait_for_languages();
    const QStringList eight = checker.suggestions("zat");
    QCOMPARE(eight.size(), 8);
    // A set drops duplicates, so a size of eight shows that all the suggestions differ.
    QCOMPARE(QSet<QString>(eight.begin(), eight.end()).size(), 8);
    QCOMPARE(checker.suggestions("zat", 3).size(), 3);
}

// Older dictionaries are kept in an 8-bit code page: words go in and
// suggestions come out converted.
void TestSpellChecker::reads_a_legacy_encoded_dictionary() {
    // In this encoding ß and ü are single bytes that are not valid UTF-8, so the words match only
    // if the checker converts them.
    write_dictionary(home_->path(), "la_LA", {"straße", "grün"}, "ISO8859-1");
    SpellChecker checker(find_dictionaries({home_->path()}), home_->filePath("words.txt"));
    checker.set_languages({"la_LA"});
    checker.wait_for_languages();
    QVERIFY(checker.is_known("straße"));
    QVERIFY(checker.is_known("grün"));
    QVERIFY(!checker.is_known("grn"));
    QVERIFY(!checker.is_known("дом")); // no place in the code page: unknown, no crash
    // value(0) gives an empty string when there are no suggestions, so the comparison fails
    // instead of reading past the list.
    QCOMPARE(checker.suggestions("strasse").value(0), QStringLiteral("straße"));
}

void TestSpellChecker::personal_words_are_kept() {
    const QString list = home_->filePath("words.txt");
    {
        SpellChecker checker(dictionaries(), list);
        checker.set_languages({"xx_XX"});
        checker.wait_for_languages();
        QVERIFY(!checker.is_known("Halvedon"));
        QSignalSpy changed(&checker, &SpellChecker::answers_changed);
        // An empty string means the word was saved; otherwise the error text is returned. Each
        // addition sends answers_changed once.
        QCOMPARE(checker.add_to_personal("Halvedon"), QString());
        QCOMPARE(checker.add_to_personal("ёлка"), QString());
        QCOMPARE(changed.size(), 2);
        QVERIFY(checker.is_known("Halvedon"));
    }
    // The file is UTF-8 with one word per line, in the order added. The second checker can know
    // these words only from this file, as the first is already destroyed.
    QCOMPARE(read_bytes(list), QByteArray("Halvedon\nёлка\n"));
    SpellChecker again(dictionaries(), list);
    again.set_languages({"xx_XX"});
    again.wait_for_languages();
    QVERIFY(again.is_known("Halvedon"));
    QVERIFY(again.is_known("ёлка"));
}

void TestSpellChecker::personal_list_that_cannot_be_written() {
    // The parent folder does not exist, so the write fails; the error must name the path so that
    // the user can tell which file is meant.
    const QString list = home_->filePath("no-such-folder/words.txt");
    SpellChecker checker(dictionaries(), list);
    checker.set_languages({"xx_XX"});
    checker.wait_for_languages();
    const QString error = checker.add_to_personal("Halvedon");
    QVERIFY2(error.contains(list), qPrintable(error));
    QVERIFY(checker.is_known("Halvedon")); // right for this session all the same
}

void TestSpellChecker::ignored_words_last_the_session() {
    const QString list = home_->filePath("words.txt");
    {
        SpellChecker checker(dictionaries(), list);
        checker.set_languages({"xx_XX"});
        checker.wait_for_languages();
        checker.ignore("Halvedon");
        QVERIFY(checker.is_known("Halvedon"));
        checker.set_languages({"xx_XX", "zz_ZZ"});
        checker.wait_for_languages();
        QVERIFY(checker.is_known("Halvedon")); // for the session, whatever the language
    }
    // Ignored words stay in memory only: the personal list is not even created, and a new checker
    // does not know the word.
    QVERIFY(!QFile::exists(list));
    SpellChecker later(dictionaries(), list);
    later.set_languages({"xx_XX"});
    later.wait_for_languages();
    QVERIFY(!later.is_known("Halvedon"));
}

// The checker takes in loaded dictionaries through the event loop, so an application object is
// needed, though no GUI.
QTEST_GUILESS_MAIN(TestSpellChecker)
#include "tst_spell_checker.moc"
