/*
 * Checks that window texts, a Qt button, a date and counted words follow the locale in German,
 * Russian and English, and that the search output for scripts does not. Most tests set the default
 * locale, then load a Translations object, and only then build the window or the text; the order
 * matters because the language is settled when the translations load. That object is a local kept
 * to the end of the test. The first test instead takes the locale of the run's environment.
 */
#include "../common/test_window.h"
#include "app/quick_capture.h"
#include "app/reminders.h"
#include "record/days_left.h"
#include "record/status.h"
#include "search/result_list_model.h"
#include "store/record_merge.h"
#include "ui/task_panel.h"
#include "ui/translations.h"
#include "widget_by_name.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

class TestTranslations : public QObject {
    Q_OBJECT
  private slots:
    void follows_the_system_locale();
    void window_speaks_the_locale_data();
    void window_speaks_the_locale();
    void shell_output_stays_english();
    void counts_take_the_plural_of_their_number_data();
    void counts_take_the_plural_of_their_number();
    // Qt Test calls this after each test function and each data row. The default locale belongs to
    // the whole process, so without the reset one row's language would carry over into the next
    // test.
    void cleanup() { QLocale::setDefault(QLocale::system()); }
};

// The run's locale comes from the environment CTest gives it (LC_ALL), the
// language expected from HALVEDON_EXPECT_LANGUAGE ("" for English).
void TestTranslations::follows_the_system_locale() {
    // An unset variable reads as an empty string, the same as the value for English, so without
    // this check a run that was set up wrongly could pass as an English one.
    QVERIFY(qEnvironmentVariableIsSet("HALVEDON_EXPECT_LANGUAGE"));
    const Translations translations;
    QCOMPARE(translations.language(), qEnvironmentVariable("HALVEDON_EXPECT_LANGUAGE"));
}

void TestTranslations::window_speaks_the_locale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("file_menu");
    QTest::addColumn<QString>("open_button");
    QTest::addColumn<QString>("search_hint");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("red_words");
    // The day is 20 March 2026 in each row and only its written form differs: 20.03.2026 in German
    // and Russian, 3/20/2026 in US English.
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("yes_button");
    QTest::addRow("German") << "de_DE"
                            << "Dat&ei"
                            << "Öffnen"
                            << "Suchwörter…"
                            << "Aufgabe „alpha“ löschen?"
                            << "Rote Aufgabe: braucht Aufmerksamkeit"
                            << "20.03.2026"
                            << "&Ja";
    QTest::addRow("Russian") << "ru_RU"
                             << "Ф&айл"
                             << "Открыть"
                             << "Ключевые слова…"
                             << "Удалить задачу «alpha»?"
                             << "Красная задача: требует внимания"
                             << "20.03.2026"
                             << "&Да";
    QTest::addRow("English") << "en_US"
                             << "&File"
                             << "Open"
                             << "Type keywords…"
                             << "Delete the task \"alpha\" ?"
                             << "Red task: needs attention"
                             << "3/20/2026"
                             << "&Yes";
}

// Halvedon's texts, Qt's own buttons and the dates follow the locale that is
// in force when the translations load.
void TestTranslations::window_speaks_the_locale() {
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    const Translations translations;
    // The window is built after the translations load, so its texts are made in the new language.
    // The task's date, 20260320, is the one the date column spells out.
    TestWindow win({"~^~^~^~gamma", "g1"},
                   {"~^~^~^~alpha~-~-~-~20260320,,,2,0,0,0,0,0,5,,,,,,", "a"}, Mode::Tasks,
                   QDate(2026, 3, 15));
    MainWindow& f = *win.w;
    // QTEST takes the expected value from the column of that name in the current row, which is why
    // only the locale is fetched above.
    QTEST(f.menuBar()->actions().value(0)->text(), "file_menu");
    QTEST(widget<QToolButton>(f, "open_button")->text(), "open_button");
    QTEST(widget<QLineEdit>(f, "search_edit")->placeholderText(), "search_hint");
    QTEST(status_words(Status::Red), "red_words");

    // The date itself is checked first, so that a failure on the next line can only mean its
    // format.
    QCOMPARE(widget<QDateEdit>(f, "completion_date_edit")->date(), QDate(2026, 3, 20));
    QTEST(widget<QDateEdit>(f, "completion_date_edit")->text(), "date");
    // The word "or" before the day count is not cut off, and the count follows it.
    const QLabel* word = widget<QLabel>(f, "Label2");
    // The word's length changes with the language, so its width is measured in the label's own
    // font rather than assumed.
    QVERIFY(word->fontMetrics().horizontalAdvance(word->text()) <= word->width());
    // QRect::right() is the last column inside the label: one at x 10 with width 20 ends at 29,
    // and the edit may start at 30. Both positions count from the parent widget.
    QVERIFY(widget<QLineEdit>(f, "yellow_days_edit")->x() > word->geometry().right());

    // Queued before the click, which asks its question at once. The answer is No because only the
    // wording matters here.
    win.dialogs.answers = {Dialogs::Answer::No};
    widget<QToolButton>(f, "delete_button")->click();
    QCOMPARE(win.dialogs.shown.size(), 1);
    QTEST(win.dialogs.shown.value(0), "question");

    // Never shown: the button has its label as soon as the box is built, and that label is one of
    // Qt's own texts, not Halvedon's.
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes);
    QTEST(box.button(QMessageBox::Yes)->text(), "yes_button");
}

// The list shows a completed task's state in the user's language, while the
// lines of --search, read by scripts, keep their English words.
void TestTranslations::shell_output_stays_english() {
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    const Translations translations;
    TestWindow win({"~^~^~^~gamma", "g1"},
                   {"~^~^~^~alpha~-~-~-~20260320,,,3,0,0,0,1,0,5,,,,,,", "a"}, Mode::Tasks,
                   QDate(2026, 3, 15));
    // The German word proves that the translation is in force, so the English reply below cannot
    // come from a catalogue that failed to load.
    QCOMPARE(win.w->result_model()->index(0, ResultListModel::ColumnSecond).data().toString(),
             QStringLiteral("erledigt"));
    // Searches the files in the window's folder from this same process, with the German
    // translations still loaded.
    const InstanceReply reply =
        capture_on_files(win.dir.path() + u'/', win.ini(),
                         {instance_command::search, QStringLiteral("alpha")}, QDate(2026, 3, 15));
    // Four fields parted by tabs and one line break at the end; scripts depend on this exact form.
    QCOMPARE(reply.out, QStringLiteral("task\talpha\tcompleted\tgreen\n"));
}

void TestTranslations::counts_take_the_plural_of_their_number_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("merged_text");
    QTest::addColumn<QString>("days_left_text");
    QTest::addColumn<QString>("overdue_text");
    // The row name joins locale and count, as in "ru_RU 21", so a failure says which form is
    // wrong. The texts are pieces of longer sentences.
    const auto row = [](const char* locale, int count, const char* merged, const char* days_left,
                        const char* overdue) {
        QTest::addRow("%s %d", locale, count)
            << QString(locale) << count << QString::fromUtf8(merged) << QString::fromUtf8(days_left)
            << QString::fromUtf8(overdue);
    };
    row("en_US", 1, "1 record from", "1 day left.", "1 day overdue");
    row("en_US", 2, "2 records from", "2 days left.", "2 days overdue");
    row("en_US", 5, "5 records from", "5 days left.", "5 days overdue");
    // 21 tells the rules apart: English and German use the plural as for 2, while Russian goes
    // back to the form for 1.
    row("en_US", 21, "21 records from", "21 days left.", "21 days overdue");
    row("de_DE", 1, "1 Eintrag aus", "noch 1 Tag.", "1 Tag überfällig");
    row("de_DE", 2, "2 Einträge aus", "noch 2 Tage.", "2 Tage überfällig");
    row("de_DE", 5, "5 Einträge aus", "noch 5 Tage.", "5 Tage überfällig");
    row("de_DE", 21, "21 Einträge aus", "noch 21 Tage.", "21 Tage überfällig");
    // Russian declines by the last digits: 1 and 21 alike, 2 to 4, the rest.
    row("ru_RU", 1, "объединена 1 запись", "остался 1 день.", "на 1 день");
    row("ru_RU", 2, "объединены 2 записи", "осталось 2 дня.", "на 2 дня");
    row("ru_RU", 5, "объединено 5 записей", "осталось 5 дней.", "на 5 дней");
    row("ru_RU", 21, "объединена 21 запись", "остался 21 день.", "на 21 день");
}

// A count of records or days takes the form its number asks for in each
// shipped language, never a "record(s)".
void TestTranslations::counts_take_the_plural_of_their_number() {
    QFETCH(QString, locale);
    QFETCH(int, count);
    QFETCH(QString, merged_text);
    QFETCH(QString, days_left_text);
    QFETCH(QString, overdue_text);
    QLocale::setDefault(QLocale(locale));
    const Translations translations;
    // Only the records taken from the other side are counted; the remaining fields keep their
    // defaults.
    RecordMerge merge;
    merge.from_theirs = count;
    const QString merged = merge_summary(merge);
    TaskReminder task{QStringLiteral("pay rent"), Status::Red, QStringLiteral("2026-04-01"), count};
    // value(0) gives an empty text if no notification comes back, so the check below fails with a
    // message instead of reading past the list.
    const QString reminder = notification_texts({task}).value(0).body;
    QVERIFY2(merged.contains(merged_text), qPrintable(merged));
    // The reminder has to close with the count, full stop included; the other two texts may hold
    // their piece anywhere.
    QVERIFY2(reminder.endsWith(days_left_text), qPrintable(reminder));
    const QString overdue = overdue_words(count);
    QVERIFY2(overdue.contains(overdue_text), qPrintable(overdue));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
