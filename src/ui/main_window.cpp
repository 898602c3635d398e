/*
 * Builds the window's widget tree in code: a tool bar on top, a splitter with the result list on
 * the left and the editor on the right, a task panel beside it, and the menus. The constructor
 * makes the list model, then build_layout calls one build function per area, and these store their
 * widgets in members that later steps read. Widgets are created with a parent, which deletes them.
 * The destructor starts a backup still due and waits for the backup thread before the members go.
 */
#include "ui/main_window.h"

#include "app/backups.h"
#include "app/file_commands.h"
#include "app/settings_file.h"
#include "editor/plain_paste.h"
#include "search/link_targets.h"
#include "search/result_list_model.h"
#include "ui/colours.h"
#include "ui/edit_state.h"
#include "ui/filter_icons.h"
#include "ui/list_columns.h"
#include "ui/task_panel.h"
#include "ui/tool_row.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Returns the widget with its own type, so a control can be created, named and stored in a member
// in one expression. The role is what a screen reader speaks, hence translated; the object name is
// a fixed identifier and is not.
template <typename W> W* named(W* widget, const QString& object_name, const QString& role) {
    widget->setObjectName(object_name);
    widget->setAccessibleName(role);
    return widget;
}

// A panel whose parent is the splitter becomes a pane of it without an addWidget call, because
// QSplitter takes in its child widgets by itself.
QWidget* panel(QWidget* parent, const QString& name, const QString& role) {
    return named(new QWidget(parent), name, role);
}

} // namespace

MainWindow::MainWindow(Session& session, const WindowEnv& env, QWidget* parent)
    : QMainWindow(parent), session(session), dialogs_(env.dialogs), settings_(env.settings) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(application_title());
    setFont(arial_px(12));
    // The model must exist before build_layout, which attaches it to the list and sets column
    // widths that depend on its columns.
    model_ = new ResultListModel(session, this);
    build_layout();
    // EditState receives the save button and the Save action as pointers, so it can only be made
    // once build_tool_bar and build_menus have filled both members.
    edit_state_ = std::make_unique<EditState>(save_button, save_action);
    connect_handlers();
    install_keyboard();
    set_up(env);
}

// The editor's event filter calls into MainWindow, which no longer exists while
// QWidget's destructor hides the children.
MainWindow::~MainWindow() {
    // A backup under way is never cut short, and one not yet begun (a window
    // gone before its first paint) is still made. Nothing is recorded: the
    // settings are written at a close only, and the next start backs up again.
    start_backups();
    // start_backups may just have started this thread, so the join comes after it. Destroying a
    // std::thread that is still joinable would terminate the program, while a thread that was
    // never started is not joinable and is passed over.
    if (backup_thread_.joinable())
        backup_thread_.join();
    delete article_events_;
}

void MainWindow::build_layout() {
    build_tool_bar();
    main_panel = panel(this, QStringLiteral("main_panel"), tr("Main area"));
    auto* main_layout = new QHBoxLayout(main_panel);
    main_layout->setContentsMargins(5, 5, 5, 5);
    notes_panel = panel(main_panel, QStringLiteral("notes_panel"), tr("Work area"));
    main_layout->addWidget(notes_panel);
    auto* notes_layout = new QHBoxLayout(notes_panel);
    notes_layout->setContentsMargins(0, 0, 0, 0);
    notes_layout->setSpacing(0);
    splitter = named(new QSplitter(Qt::Horizontal, notes_panel), QStringLiteral("splitter"),
                     tr("Splitter"));
    splitter->setHandleWidth(5);
    splitter->setChildrenCollapsible(false);
    notes_layout->addWidget(splitter, 1);
    build_search_panel();
    build_editor_panel();
    // The splitter numbers its panes in the order they were created, so 0 is the list and 1 the
    // editor; swapping the two build calls above would swap these factors too. When the window
    // grows, the extra width goes to the editor and the list keeps its own.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // Counting starts at 1 because a splitter's handle 0 lies before the first pane and is always
    // hidden. With two panes, this names the single divider between them.
    for (int i = 1; i < splitter->count(); ++i)
        splitter->handle(i)->setAccessibleName(tr("Divider between the list and the editor"));
    task_panel = new TaskPanel(notes_panel);
    notes_layout->addWidget(task_panel);
    setCentralWidget(main_panel);
    build_menus();
}

void MainWindow::build_tool_bar() {
    tool_bar = named(new QToolBar(this), QStringLiteral("tool_bar"), tr("Tools"));
    tool_bar->setMovable(false);
    tool_bar->setFloatable(false);
    tool_bar->setFixedHeight(38);
    tool_bar->setStyleSheet(QStringLiteral("QToolBar { border: 1px solid palette(mid); }"));
    addToolBar(Qt::TopToolBarArea, tool_bar);
    // Unnamed, the extension button is an anonymous check box to a screen reader.
    if (auto* more = tool_bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(tr("More tools"));
    tool_row_ = new ToolRow(tool_bar);
    tool_row_->setObjectName(QStringLiteral("tool_row"));
    // The width is both set on the button and passed to the row, so the two agree. The caption
    // doubles as the accessible name.
    auto button = [this](const QString& name, const QString& caption, int width) {
        auto* b = named(new QToolButton(tool_row_), name, caption);
        b->setText(caption);
        b->resize(width, 35);
        tool_row_->add(b, width);
        return b;
    };
    open_button = button(QStringLiteral("open_button"), tr("Open"), 80);
    save_button = button(QStringLiteral("save_button"), tr("Save"), 80);
    undo_button = button(QStringLiteral("undo_button"), tr("Undo"), 80);
    paste_button = button(QStringLiteral("paste_button"), tr("Paste"), 80);
    add_button = button(QStringLiteral("add_button"), tr("Add"), 80);
    delete_button = button(QStringLiteral("delete_button"), tr("Delete"), 80);
    mode_button = button(QStringLiteral("mode_button"), tr("Notes/Tasks"), 166);
    build_filter_buttons();
    tool_bar->addWidget(tool_row_);
}

void MainWindow::build_filter_buttons() {
    filter_panel = panel(tool_row_, QStringLiteral("filter_panel"), tr("Colour filter"));
    // Five buttons of 38 pixels need 190, and with no margins or spacing they fit in the 191. A
    // further button or a wider one needs a larger number here, which is also the width reported
    // to the tool row at the end.
    filter_panel->resize(191, 35);
    auto* layout = new QHBoxLayout(filter_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto button = [&](const QString& name, ColourFilter filter, const QString& hint) {
        auto* b = named(new QToolButton(filter_panel), name, hint);
        b->setFixedWidth(38);
        // Fixed across and expanding downwards: the buttons fill the panel's height of 35 but do
        // not spread sideways.
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        b->setIcon(filter_icon(filter));
        // The same size as the pixmaps filter_icon draws, so they are not scaled and their
        // one-pixel outlines stay sharp.
        b->setIconSize(QSize(22, 22));
        b->setToolTip(hint);
        // Checkable: the active filter is read out as checked, not unavailable.
        b->setCheckable(true);
        layout->addWidget(b);
        return b;
    };
    white_filter_button = button(QStringLiteral("white_filter_button"), ColourFilter::White,
                                 tr("Show only the white tasks"));
    yellow_filter_button = button(QStringLiteral("yellow_filter_button"), ColourFilter::Yellow,
                                  tr("Show only the yellow tasks"));
    red_filter_button = button(QStringLiteral("red_filter_button"), ColourFilter::Red,
                               tr("Show only the red tasks"));
    green_filter_button = button(QStringLiteral("green_filter_button"), ColourFilter::Green,
                                 tr("Show only the green tasks"));
    all_filter_button =
        button(QStringLiteral("all_filter_button"), ColourFilter::All, tr("Show all tasks"));
    tool_row_->add(filter_panel, filter_panel->width(), false);
}

void MainWindow::build_search_panel() {
    list_panel = panel(splitter, QStringLiteral("list_panel"), tr("Search"));
    auto* layout = new QVBoxLayout(list_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    search_panel = panel(list_panel, QStringLiteral("search_panel"), tr("Search bar"));
    search_panel->setFixedHeight(36);
    layout->addWidget(search_panel);
    search_edit =
        named(new QLineEdit(search_panel), QStringLiteral("search_edit"), tr("Search keywords"));
    search_edit->setFont(arial_px(12));
    search_edit->setToolTip(tr("Search keywords. Double click to clear."));
    search_edit->setPlaceholderText(tr("Type keywords…"));
    body_search_box = named(new QCheckBox(tr("Search Text"), search_panel),
                            QStringLiteral("body_search_box"), tr("Search Text"));
    // The field keeps its width while there is room and narrows in a small
    // window; the check box always shows its whole caption.
    auto* search_row = new QHBoxLayout(search_panel);
    // The bar is 36 high; less the margins of 5 and 8 that leaves 23, exactly the height of the
    // field. The keywords bar over the editor uses the same numbers, so the two fields stand
    // level.
    search_row->setContentsMargins(0, 5, 0, 8);
    search_row->setSpacing(12);
    search_edit->setMaximumWidth(171);
    search_edit->setMinimumWidth(60);
    search_edit->setFixedHeight(23);
    search_row->addWidget(search_edit, 1);
    // The hint is measured with the translated caption already set. A caption that needs 140
    // pixels gets 140, and one that needs 90 still gets 110.
    body_search_box->setFixedWidth(std::max(110, body_search_box->sizeHint().width()));
    search_row->addWidget(body_search_box);
    search_row->addStretch(0);
    result_list = named(new QTableView(list_panel), QStringLiteral("result_list"), tr("Records"));
    QTableView* list = result_list;
    // The model is attached before the column widths are set: without it the header has no
    // sections, and the widths would be ignored.
    list->setModel(model_);
    list->setShowGrid(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setWordWrap(false);
    // Tab leaves the list for the next control instead of walking its cells.
    list->setTabKeyNavigation(false);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setHighlightSections(false);
    // Zero is allowed as a width because the first column is kept at zero and the last one may
    // shrink to it when the list is narrow.
    list->horizontalHeader()->setMinimumSectionSize(0);
    list->setColumnWidth(ResultListModel::ColumnNone, 0);
    list->setColumnWidth(ResultListModel::ColumnKeywords, 243);
    list->setColumnWidth(ResultListModel::ColumnSecond, 78);
    // The empty last column takes what is left rather than a fixed 100.
    list->setColumnWidth(ResultListModel::ColumnLast, 0);
    // Made after the widths are set, since its constructor takes the current keywords width, 243,
    // as the one wanted. In a viewport 300 wide, the second column keeps 78 and the keywords get
    // 300 - 78 = 222, provided the captions fit. The list is its parent and deletes it.
    column_fit_ =
        new ListColumnFit(list, ResultListModel::ColumnKeywords, ResultListModel::ColumnSecond);
    // The selected row stays marked while the list has no focus.
    QPalette p = list->palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    list->setPalette(p);
    model_->set_window_colour(p.color(QPalette::Base));
    layout->addWidget(list, 1);
    list_panel->resize(378, list_panel->height());
}

void MainWindow::build_editor_panel() {
    record_panel = panel(splitter, QStringLiteral("record_panel"), tr("Editor"));
    // On a small screen the list gives way before the editor becomes too
    // narrow to write in.
    record_panel->setMinimumWidth(300);
    auto* layout = new QVBoxLayout(record_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    keywords_panel = panel(record_panel, QStringLiteral("keywords_panel"), tr("Keywords bar"));
    keywords_panel->setFixedHeight(36);
    layout->addWidget(keywords_panel);
    keywords_edit = named(new QLineEdit(keywords_panel), QStringLiteral("keywords_edit"),
                          tr("Keywords editor"));
    auto* keywords_row = new QHBoxLayout(keywords_panel);
    keywords_row->setContentsMargins(0, 5, 0, 8);
    // The field takes the free width up to 363 pixels; beyond that the stretch after it absorbs
    // the rest, so the field stays at the left.
    keywords_edit->setMaximumWidth(363);
    keywords_edit->setFixedHeight(23);
    keywords_row->addWidget(keywords_edit, 1);
    keywords_row->addStretch(0);
    keywords_edit->setFont(arial_px(12));
    keywords_edit->setToolTip(tr("Keywords editor"));
    body_edit = named(new PlainPasteEdit(record_panel), QStringLiteral("body_edit"), tr("Body"));
    // Makes the editor decline formatted text from the clipboard or a drop, so the body stays
    // plain.
    body_edit->setAcceptRichText(false);
    // Tab moves on to the next control, as in a plain edit box; a body that
    // took Tab as text would hold the keyboard focus for good.
    body_edit->setTabChangesFocus(true);
    body_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    body_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Qt then emits customContextMenuRequested on a right click instead of opening the editor's
    // standard menu, which leaves room for body_menu, built in build_menus.
    body_edit->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(body_edit, 1);
}

void MainWindow::build_menus() {
    QMenu* file = menuBar()->addMenu(tr("File"));
    // The menu owns the action it adds and lists its entries in the order of these calls, so
    // moving a line moves the entry.
    auto item = [](QMenu* menu, const QString& name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    new_action = item(file, QStringLiteral("new_action"), tr("New"));
    open_action = item(file, QStringLiteral("open_action"), tr("Open"));
    save_action = item(file, QStringLiteral("save_action"), tr("Save"));
    save_as_action = item(file, QStringLiteral("save_as_action"), tr("Save as"));
    import_action = item(file, QStringLiteral("import_action"), tr("Import"));
    export_action = item(file, QStringLiteral("export_action"), tr("Export"));
    // Called between Export and Exit, so that what it adds to the File menu stands between those
    // two.
    build_print_menu(file);
    exit_action = item(file, QStringLiteral("exit_action"), tr("Exit"));
    QMenu* edit = menuBar()->addMenu(tr("Edit"));
    undo_delete_action = item(edit, QStringLiteral("undo_delete_action"), tr("Undo delete"));
    QMenu* service = menuBar()->addMenu(tr("Service"));
    options_action = item(service, QStringLiteral("options_action"), tr("Options"));
    trash_action =
        item(service, QStringLiteral("trash_action"), tr("Recently deleted and changed\u2026"));
    QMenu* help = menuBar()->addMenu(tr("Help"));
    about_action = item(help, QStringLiteral("about_action"), tr("About"));
    help_action = item(help, QStringLiteral("help_action"), tr("Help"));
    // This menu is not put in the menu bar; it is a popup for the body text, and the window as its
    // parent deletes it.
    body_menu = new QMenu(this);
    body_menu->setObjectName(QStringLiteral("body_menu"));
    body_paste_action = item(body_menu, QStringLiteral("body_paste_action"), tr("Paste"));
    body_paste_action->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    body_copy_action = item(body_menu, QStringLiteral("body_copy_action"), tr("Copy"));
    body_copy_action->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    body_delete_action = item(body_menu, QStringLiteral("body_delete_action"), tr("Delete"));
}
