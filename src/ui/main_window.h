#pragma once

#include "app/startup.h"
#include "editor/record_links.h"
#include "store/session.h"
#include "ui/desktop_open.h"

#include <QDate>
#include <QMainWindow>
#include <QSet>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

struct BackupOutcome;
struct BackupPlan;
struct DbChange;
class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QSplitter;
class QTableView;
class QTextEdit;
class QToolBar;
class QToolButton;
class Dialogs;
class ListColumnFit;
class EditState;
class ResultListModel;
class LinkTargets;
class SettingsFile;
class Spelling;
class TaskPanel;
class ToolRow;
class TaskPanelHandlers;
class AboutBox;
class OptionsDialog;
class AtHand;
class FileController;
class SyncController;
class TrashController;
struct InstanceReply;
struct RecordEditInput;
struct RecordEditResult;

// What the window needs from outside besides the session it shows: the
// dialogs, the settings file the session was read from and what its start
// could not do, and (for tests) the screen size the geometry defaults come
// from and the spelling dictionaries.
struct WindowEnv {
    Dialogs* dialogs = nullptr;
    SettingsFile* settings = nullptr;
    QStringList start_problems;  // told once the window is shown
    QSize screen;                // empty: the primary screen
    QStringList dictionary_dirs; // empty: the usual spelling dictionary folders
};

// The main window over a session it does not own (the session outlives it).
// A composition: the result list model, the task panel and the edit state are
// objects of their own; MainWindow's handlers read controls, call core
// operations and put the results back on show.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    MainWindow(Session& session, const WindowEnv& env, QWidget* parent = nullptr);
    ~MainWindow() override;

    ResultListModel* result_model() const { return model_; }
    EditState& edit_state() const { return *edit_state_; }
    Dialogs& dialogs() const { return *dialogs_; }
    SettingsFile& settings() const { return *settings_; }
    Spelling& spelling() const { return *spelling_; }
    QDate today() const { return session.clock(); }

    // Opening a record, the rebuilds and the edit state.
    void open_row(int index);
    void reload_notes(const QString& search_text);
    void reload_tasks(const QString& search_text, const QString& second_text);
    void rerate_list();
    // Search ignoring accents or not: stored, and the list rated anew.
    void set_ignore_accents(bool on);
    void save_or_ask();
    void show_modified_state();
    void clear_modified();
    void enable_filter_buttons();
    // Fonts and colours of the editors and of the search side, kept as the
    // settings describe them and written back at close.
    void apply_editor_font(const FontSetting& font, int background);
    void apply_search_font(const FontSetting& font);
    const FontSetting& editor_font() const { return editor_font_; }
    int editor_background() const { return editor_background_; }
    const FontSetting& search_font() const { return search_font_; }
    // Saves the record on show, which then stays the record on show as saved
    // (not yet re-opened; `saved` tells whether there is one). False when the
    // edit stays unsaved, or when its file had changed on disk and the user
    // had it reloaded instead.
    bool save_record_on_show(bool* saved = nullptr);
    // What the add and the save take from the window.
    RecordEditInput record_edit_input() const;
    // The explicit save: refuses keywords of another record, saves, re-opens.
    void save_record_checked();
    // Opens the first row whose keywords are `keys`; nothing when none is.
    void open_row_with_keys(const QString& keys);
    TaskPanelHandlers* task_panel_handlers() const { return panel_handlers_; }
    // Service and Help menus (main_window_files.cpp).
    OptionsDialog* options_dialog();
    AboutBox* about_box();
    // Where files and addresses go to be opened; tests put a recorder here.
    void set_desktop_opener(DesktopOpener* opener) { desktop_ = opener; }
    DesktopOpener& desktop_opener() const { return *desktop_; }

    // Always at hand (main_window_at_hand.cpp): the tray, the reminders, the
    // requests of later starts and of the shell commands.
    void set_at_hand(AtHand* at_hand) { at_hand_ = at_hand; }
    AtHand* at_hand() const { return at_hand_; }
    InstanceReply answer_instance_request(const QStringList& request);
    // Shown once the window is up, with the problems met while starting.
    void report_later(const QString& text);

  public slots:
    void bring_to_front();
    // The window in front with the search field focused and its text selected.
    void focus_search_window();
    // The task with `keys` on show in tasks mode (a clicked reminder).
    void show_task(const QString& keys);
    // A small dialog for a note's keywords and text, added as the shell's
    // --add-note adds one.
    void add_quick_note();
    void search_text_changed();
    void search_field_double_clicked();
    void body_search_clicked();
    void result_list_clicked();
    void result_list_key_released();
    void white_filter_clicked();
    void yellow_filter_clicked();
    void red_filter_clicked();
    void green_filter_clicked();
    void all_filter_clicked();
    void mode_clicked();
    void save_clicked();
    void undo_clicked();
    void keywords_changed();
    void body_changed();
    // Body editor: plain paste, copy, delete, links (main_window_editor.cpp).
    void paste_plain_clicked();
    void paste_button_hovered();
    void body_paste_clicked();
    void body_copy_clicked();
    void body_delete_clicked();
    void body_mouse_pressed(const QPoint& pos);
    void body_clicked();
    void add_clicked();
    void delete_clicked();
    // A database named on the command line, opened as Open opens a chosen
    // file, in the mode its extension names.
    void open_file_argument(const QString& path);
    // The records the list shows, printed, as a PDF or as one HTML file
    // (main_window_print.cpp).
    void print_listed_records();
    void export_listed_records_as_pdf();
    void export_listed_records_as_html();
    void options_clicked();
    void about_clicked();
    void help_clicked();
    // Links between records (main_window_links.cpp): opens the record the
    // link leads to, or offers to add one; back returns to where it was.
    void follow_record_link(const RecordLink& link);
    void go_back_from_link();

  public:
    // The keywords field's context menu, with "What links here".
    QMenu* keywords_context_menu();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Session& session;
    QToolButton* filter_button(ColourFilter filter) const;
    // Tool bar.
    QToolBar* tool_bar = nullptr;
    QToolButton* open_button = nullptr;
    QToolButton* save_button = nullptr;
    QToolButton* undo_button = nullptr;
    QToolButton* paste_button = nullptr;
    QToolButton* add_button = nullptr;
    QToolButton* delete_button = nullptr;
    QToolButton* mode_button = nullptr;
    QWidget* filter_panel = nullptr;
    QToolButton* white_filter_button = nullptr;
    QToolButton* yellow_filter_button = nullptr;
    QToolButton* red_filter_button = nullptr;
    QToolButton* green_filter_button = nullptr;
    QToolButton* all_filter_button = nullptr;

    // Main area.
    QWidget* main_panel = nullptr;
    QWidget* notes_panel = nullptr;
    QWidget* list_panel = nullptr;
    QWidget* search_panel = nullptr;
    QLineEdit* search_edit = nullptr;
    QCheckBox* body_search_box = nullptr;
    QTableView* result_list = nullptr;
    QSplitter* splitter = nullptr;
    QWidget* record_panel = nullptr;
    QWidget* keywords_panel = nullptr;
    QLineEdit* keywords_edit = nullptr;
    QTextEdit* body_edit = nullptr;
    TaskPanel* task_panel = nullptr;
    ListColumnFit* column_fit_ = nullptr;

    // Menus.
    QAction* new_action = nullptr;
    QAction* open_action = nullptr;
    QAction* save_action = nullptr;
    QAction* save_as_action = nullptr;
    QAction* import_action = nullptr;
    QAction* export_action = nullptr;
    QAction* print_action = nullptr;
    QAction* export_pdf_action = nullptr;
    QAction* export_html_action = nullptr;
    QAction* exit_action = nullptr;
    QAction* options_action = nullptr;
    QAction* undo_delete_action = nullptr;
    QAction* trash_action = nullptr;
    QAction* about_action = nullptr;
    QAction* help_action = nullptr;
    QMenu* body_menu = nullptr;
    QAction* body_paste_action = nullptr;
    QAction* body_copy_action = nullptr;
    QAction* body_delete_action = nullptr;

    void build_layout();
    void build_tool_bar();
    void build_filter_buttons();
    void build_search_panel();
    void build_editor_panel();
    void build_menus();
    void connect_handlers();
    // Keyboard access (main_window_keys.cpp).
    void install_keyboard();
    void install_menu_keys();
    void install_tool_keys();
    void focus_search_field();
    void focus_result_list();

    void set_up(const WindowEnv& env);
    void first_show();
    bool may_close();
    void finish_close();

    void apply_start_geometry(QSize screen);
    void apply_mode_texts();
    void set_color_filter(ColourFilter filter);
    void filter_toggled(ColourFilter filter, bool checked);
    // Opens the row chosen in the list after the save prompt.
    void open_row_by_keys(int row);
    void highlight_search_words();
    int outer_width() const;
    void set_outer_width(int width);

    Dialogs* dialogs_ = nullptr;
    SettingsFile* settings_ = nullptr;
    ResultListModel* model_ = nullptr;
    std::unique_ptr<EditState> edit_state_;
    // What the start-up could not read or write (settings, databases,
    // backups), told once the window is shown.
    void report_start_problems();
    void map_again_until_seen(int tries);
    QStringList start_reports_;
    // The day's backups: planned while the window is built, written on a
    // thread of their own once the list is first painted; a close waits for
    // them (main_window_backups.cpp).
    void start_backups();
    QStringList finish_backups();
    std::unique_ptr<BackupPlan> pending_backups_;
    std::unique_ptr<BackupOutcome> backup_outcome_;
    std::thread backup_thread_;
    void after_rebuild();
    // After the core rebuilt the current mode's rows: the caption and the list.
    void show_rebuilt();

    // Add, save and delete (main_window_records.cpp).
    void connect_record_handlers();
    std::function<void(const QString&, const QString&)> window_reload();
    void put_search_text_back(const QString& search);
    // After a Delete that found the record gone or changed elsewhere.
    void delete_not_done(const RecordEditResult& result);
    bool deleted_and_written(const QString& search);
    // Opens `record` where the list holds it now; when it is gone or not
    // listed, the first row with `first_row_otherwise`, else nothing.
    void open_record(RecordOnShow record, bool first_row_otherwise);
    // The result row of `record` as the list holds it now, or -1.
    int row_of_record(const RecordOnShow& record) const;
    // Selects `row` in the list without opening it.
    void mark_row(int row);
    // The index and the rows follow a list changed under an unsaved edit; the
    // editors keep what the user typed.
    void rebuild_rows_under_edit();
    TaskPanelHandlers* panel_handlers_ = nullptr;

    // The controllers of the File menu's commands, the trash and the files
    // changed on disk, built once the settings are read; the window connects
    // its actions to them and shows what they did (main_window_files.cpp,
    // main_window_trash.cpp, main_window_sync.cpp).
    void build_controllers();
    void build_file_controller();
    void build_trash_controller();
    void build_sync_controller();
    void connect_trash_handlers();
    FileController* files_ = nullptr;
    TrashController* trash_ = nullptr;
    SyncController* sync_ = nullptr;

    void show_task_controls(bool on);
    // Puts `mode` on show: its texts, list and width, row 0 opened.
    void show_mode(Mode mode);

    // Body editor (main_window_editor.cpp).
    void connect_editor_handlers();
    bool article_event(QObject* watched, QEvent* event);
    QObject* article_events_ = nullptr; // gone before the widgets it watches
    bool left_pressed_ = false;         // a left press in the body not yet released
    Spelling* spelling_ = nullptr;

    // After the file commands (main_window_files.cpp): the list on show
    // rebuilt for its remembered filter, or its index following `change`
    // (an import, a restore); then row 0 opened with the search field empty.
    void connect_file_handlers();
    void reload_mode_with_empty_search();
    void update_mode_with_empty_search(const DbChange& change);
    void open_first_row_with_empty_search();
    QtDesktopOpener qt_desktop_;
    DesktopOpener* desktop_ = &qt_desktop_;
    OptionsDialog* options_dialog_ = nullptr;
    AboutBox* about_box_ = nullptr;

    StartGeometry start_geometry_;
    ToolRow* tool_row_ = nullptr;
    FontSetting editor_font_, search_font_;
    int editor_background_ = 0xFFFFFF;
    bool shown_once_ = false;
    bool closed_ = false;
    AtHand* at_hand_ = nullptr;
    // Links between records (main_window_links.cpp).
    void connect_link_handlers();
    bool link_finds_record(const RecordLink& link);
    // Puts `search` into the search field as typed, in `mode`, and opens the
    // row with `keys` (row 0 when none has them).
    void open_searched_record(Mode mode, const QString& search, const QString& keys);
    void note_link_origin();
    void add_record_for_link(Mode mode, const QString& words);
    struct LinkOrigin {
        Mode mode = Mode::Notes;
        QString search;
        QString keys;
        int cursor = 0;
    };
    std::vector<LinkOrigin> link_origins_;
    std::unique_ptr<LinkTargets> link_targets_;
    std::optional<RecordLink> pressed_record_link_;

    // Printing and the PDF and HTML exports (main_window_print.cpp).
    void build_print_menu(QMenu* file);
    void connect_print_handlers();
    QString listed_records_html();
    // A file for an export, once the user agreed to replace it when it exists.
    QString export_file_target(const QString& caption, const QString& filter,
                               const QString& suffix);
    void write_export(const QString& path, QByteArrayView bytes);

    // After the list of `mode` was reloaded or merged (a record added from
    // outside the window, a change by another program): the rows follow it,
    // and so does the record on show; an edit not yet saved stays on show.
    void after_quick_add(Mode mode);
};
