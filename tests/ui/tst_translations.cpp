#include "../common/test_window.h"
#include "app/quick_capture.h"
#include "search/result_list_model.h"
#include "record/status.h"
#include "ui/task_panel.h"
#include "ui/translations.h"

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
    void cleanup() { QLocale::setDefault(QLocale::system()); }
};

// The run's locale comes from the environment CTest gives it (LC_ALL), the
// language expected from HALVEDON_EXPECT_LANGUAGE ("" for English).
void TestTranslations::follows_the_system_locale() {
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
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("yes_button");
    QTest::addRow("German") << "de_DE"
                            << "&Datei"
                            << "Öffnen"
                            << "Suchwörter…"
                            << "Aufgabe „alpha“ löschen?"
                            << "Rote Aufgabe: braucht Aufmerksamkeit"
                            << "20.03.2026"
                            << "&Ja";
    QTest::addRow("Russian") << "ru_RU"
                             << "&Файл"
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
    TestWindow win({"~^~^~^~gamma", "g1"},
                   {"~^~^~^~alpha~-~-~-~20260320,,,2,0,0,0,0,0,5,,,,,,", "a"}, 1,
                   QDate(2026, 3, 15));
    MainWindow& f = *win.w;
    QTEST(f.menuBar()->actions().value(0)->text(), "file_menu");
    QTEST(f.open_button->text(), "open_button");
    QTEST(f.search_edit->placeholderText(), "search_hint");
    QTEST(status_words(Status::Red), "red_words");

    QCOMPARE(f.task_panel->completion_date_edit->date(), QDate(2026, 3, 20));
    QTEST(f.task_panel->completion_date_edit->text(), "date");
    // The word "or" before the day count is not cut off, and the count follows it.
    const QLabel* word = f.task_panel->Label2;
    QVERIFY(word->fontMetrics().horizontalAdvance(word->text()) <= word->width());
    QVERIFY(f.task_panel->yellow_days_edit->x() > word->geometry().right());

    win.dialogs.answers = {Dialogs::Answer::No};
    f.delete_button->click();
    QCOMPARE(win.dialogs.shown.size(), 1);
    QTEST(win.dialogs.shown.value(0), "question");

    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes);
    QTEST(box.button(QMessageBox::Yes)->text(), "yes_button");
}

// The list shows a completed task's state in the user's language, while the
// lines of --search, read by scripts, keep their English words.
void TestTranslations::shell_output_stays_english() {
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    const Translations translations;
    TestWindow win({"~^~^~^~gamma", "g1"},
                   {"~^~^~^~alpha~-~-~-~20260320,,,3,0,0,0,1,0,5,,,,,,", "a"}, 1,
                   QDate(2026, 3, 15));
    QCOMPARE(win.w->result_model()->index(0, ResultListModel::ColumnSecond).data().toString(),
             QStringLiteral("erledigt"));
    const InstanceReply reply =
        capture_on_files(win.dir.path() + u'/', win.ini(),
                         {instance_command::search, QStringLiteral("alpha")}, QDate(2026, 3, 15));
    QCOMPARE(reply.out, QStringLiteral("task\talpha\tcompleted\tgreen\n"));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
