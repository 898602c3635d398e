#include "ui/main_window.h"

#include "app/file_commands.h"
#include "app/settings_file.h"
#include "editor/plain_paste.h"
#include "search/link_targets.h"
#include "search/result_list_model.h"
#include "ui/colours.h"
#include "ui/edit_state.h"
#include "ui/filter_icons.h"
#include "ui/task_panel.h"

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

namespace {

template <typename W> W* named(W* widget, const QString& object_name, const QString& role) {
    widget->setObjectName(object_name);
    widget->setAccessibleName(role);
    return widget;
}

QWidget* panel(QWidget* parent, const QString& name, const QString& role) {
    return named(new QWidget(parent), name, role);
}

} // namespace

TForm1::TForm1(const FormEnv& env, QWidget* parent) : QMainWindow(parent), dialogs_(env.dialogs) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(application_title());
    setFont(arial_px(12));
    model_ = new ResultListModel(ws, this);
    build_layout();
    edit_state_ = std::make_unique<EditState>(SpeedButtonSaveArt, MenuSave);
    connect_handlers();
    install_keyboard();
    FormCreate(env);
}

// The editor's event filter calls into TForm1, which no longer exists while
// QWidget's destructor hides the children.
TForm1::~TForm1() {
    delete article_events_;
}

void TForm1::build_layout() {
    build_tool_bar();
    PanelMain = panel(this, QStringLiteral("PanelMain"), tr("Main area"));
    auto* main_layout = new QHBoxLayout(PanelMain);
    main_layout->setContentsMargins(5, 5, 5, 5);
    PanelNotes = panel(PanelMain, QStringLiteral("PanelNotes"), tr("Work area"));
    main_layout->addWidget(PanelNotes);
    auto* notes_layout = new QHBoxLayout(PanelNotes);
    notes_layout->setContentsMargins(0, 0, 0, 0);
    notes_layout->setSpacing(0);
    Splitter1 = named(new QSplitter(Qt::Horizontal, PanelNotes), QStringLiteral("Splitter1"),
                      tr("Splitter"));
    Splitter1->setHandleWidth(5);
    Splitter1->setChildrenCollapsible(false);
    notes_layout->addWidget(Splitter1, 1);
    build_search_panel();
    build_editor_panel();
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    PanelTaskOpt = new TaskPanel(PanelNotes);
    notes_layout->addWidget(PanelTaskOpt);
    setCentralWidget(PanelMain);
    build_menus();
}

void TForm1::build_tool_bar() {
    ToolBarMain = named(new QToolBar(this), QStringLiteral("ToolBarMain"), tr("Tools"));
    ToolBarMain->setMovable(false);
    ToolBarMain->setFloatable(false);
    ToolBarMain->setFixedHeight(38);
    ToolBarMain->setStyleSheet(QStringLiteral("QToolBar { border: 1px solid palette(mid); }"));
    addToolBar(Qt::TopToolBarArea, ToolBarMain);
    auto button = [this](const QString& name, const QString& caption, int width) {
        auto* b = named(new QToolButton(ToolBarMain), name, caption);
        b->setText(caption);
        b->setFixedSize(width, 35);
        ToolBarMain->addWidget(b);
        return b;
    };
    SpeedButtonOpen = button(QStringLiteral("SpeedButtonOpen"), tr("Open"), 80);
    SpeedButtonSaveArt = button(QStringLiteral("SpeedButtonSaveArt"), tr("Save"), 80);
    SpeedButtonUndo = button(QStringLiteral("SpeedButtonUndo"), tr("Undo"), 80);
    SpeedButtonPasteFromClipboard =
        button(QStringLiteral("SpeedButtonPasteFromClipboard"), tr("Paste"), 80);
    SpeedButtonAdd = button(QStringLiteral("SpeedButtonAdd"), tr("Add"), 80);
    SpeedButtonDel = button(QStringLiteral("SpeedButtonDel"), tr("Delete"), 80);
    SpeedButtonNotes_Tasks =
        button(QStringLiteral("SpeedButtonNotes_Tasks"), tr("Notes/Tasks"), 166);
    build_filter_buttons();
}

void TForm1::build_filter_buttons() {
    PanelWYRGA = panel(ToolBarMain, QStringLiteral("PanelWYRGA"), tr("Colour filter"));
    PanelWYRGA->setFixedSize(191, 35);
    auto* layout = new QHBoxLayout(PanelWYRGA);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto button = [&](const QString& name, int filter, const QString& hint) {
        auto* b = named(new QToolButton(PanelWYRGA), name, hint);
        b->setFixedSize(38, 35);
        b->setIcon(filter_icon(filter));
        b->setIconSize(QSize(22, 22));
        b->setToolTip(hint);
        // Checkable: the active filter is read out as checked, not unavailable.
        b->setCheckable(true);
        layout->addWidget(b);
        return b;
    };
    SpeedButtonW = button(QStringLiteral("SpeedButtonW"), 0, tr("Show only the white tasks"));
    SpeedButtonY = button(QStringLiteral("SpeedButtonY"), 1, tr("Show only the yellow tasks"));
    SpeedButtonR = button(QStringLiteral("SpeedButtonR"), 2, tr("Show only the red tasks"));
    SpeedButtong = button(QStringLiteral("SpeedButtong"), 3, tr("Show only the green tasks"));
    SpeedButtonAll = button(QStringLiteral("SpeedButtonAll"), 4, tr("Show all tasks"));
    filter_group_action_ = ToolBarMain->addWidget(PanelWYRGA);
}

void TForm1::build_search_panel() {
    PanelHeadLines = panel(Splitter1, QStringLiteral("PanelHeadLines"), tr("Search"));
    auto* layout = new QVBoxLayout(PanelHeadLines);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PanelInput = panel(PanelHeadLines, QStringLiteral("PanelInput"), tr("Search bar"));
    PanelInput->setFixedHeight(36);
    layout->addWidget(PanelInput);
    EditInput =
        named(new QLineEdit(PanelInput), QStringLiteral("EditInput"), tr("Search keywords"));
    EditInput->setGeometry(0, 5, 171, 23);
    EditInput->setFont(arial_px(12));
    EditInput->setToolTip(tr("Search keywords. Double click to clear."));
    EditInput->setPlaceholderText(tr("Type keywords…"));
    CheckBoxArtSearch = named(new QCheckBox(tr("Search Text"), PanelInput),
                              QStringLiteral("CheckBoxArtSearch"), tr("Search Text"));
    CheckBoxArtSearch->setGeometry(183, 8, 110, 19);
    ListViewHeadLinesRating = named(new QTableView(PanelHeadLines),
                                    QStringLiteral("ListViewHeadLinesRating"), tr("Records"));
    QTableView* list = ListViewHeadLinesRating;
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
    list->horizontalHeader()->setMinimumSectionSize(0);
    list->setColumnWidth(ResultListModel::ColumnNone, 0);
    list->setColumnWidth(ResultListModel::ColumnKeywords, 243);
    list->setColumnWidth(ResultListModel::ColumnSecond, 78);
    // The empty last column takes what is left rather than a fixed 100, so
    // the grid fills the list and no horizontal scroll bar appears for a
    // column that shows nothing.
    list->setColumnWidth(ResultListModel::ColumnLast, 0);
    list->horizontalHeader()->setStretchLastSection(true);
    // The selected row stays marked while the list has no focus.
    QPalette p = list->palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    list->setPalette(p);
    model_->set_window_colour(p.color(QPalette::Base));
    layout->addWidget(list, 1);
    PanelHeadLines->resize(378, PanelHeadLines->height());
}

void TForm1::build_editor_panel() {
    PanelArticle = panel(Splitter1, QStringLiteral("PanelArticle"), tr("Editor"));
    auto* layout = new QVBoxLayout(PanelArticle);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PanelArticleKeys = panel(PanelArticle, QStringLiteral("PanelArticleKeys"), tr("Keywords bar"));
    PanelArticleKeys->setFixedHeight(36);
    layout->addWidget(PanelArticleKeys);
    EditHeadLinesFull = named(new QLineEdit(PanelArticleKeys), QStringLiteral("EditHeadLinesFull"),
                              tr("Keywords editor"));
    EditHeadLinesFull->setGeometry(0, 5, 363, 23);
    EditHeadLinesFull->setFont(arial_px(12));
    EditHeadLinesFull->setToolTip(tr("Keywords editor"));
    RichEditArticle =
        named(new PlainPasteEdit(PanelArticle), QStringLiteral("RichEditArticle"), tr("Body"));
    RichEditArticle->setAcceptRichText(false);
    // Tab moves on to the next control, as in a plain edit box; a body that
    // took Tab as text would hold the keyboard focus for good.
    RichEditArticle->setTabChangesFocus(true);
    RichEditArticle->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RichEditArticle->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RichEditArticle->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(RichEditArticle, 1);
}

void TForm1::build_menus() {
    QMenu* file = menuBar()->addMenu(tr("File"));
    auto item = [](QMenu* menu, const QString& name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    MenuNew = item(file, QStringLiteral("MenuNew"), tr("New"));
    MenuOpen = item(file, QStringLiteral("MenuOpen"), tr("Open"));
    MenuSave = item(file, QStringLiteral("MenuSave"), tr("Save"));
    MenuSaveas = item(file, QStringLiteral("MenuSaveas"), tr("Save as"));
    MenuImport = item(file, QStringLiteral("MenuImport"), tr("Import"));
    MenuExport = item(file, QStringLiteral("MenuExport"), tr("Export"));
    build_print_menu(file);
    MenuExit = item(file, QStringLiteral("MenuExit"), tr("Exit"));
    QMenu* edit = menuBar()->addMenu(tr("Edit"));
    MenuUndoDelete = item(edit, QStringLiteral("MenuUndoDelete"), tr("Undo delete"));
    QMenu* service = menuBar()->addMenu(tr("Service"));
    MenuOptions = item(service, QStringLiteral("MenuOptions"), tr("Options"));
    MenuTrash =
        item(service, QStringLiteral("MenuTrash"), tr("Recently deleted and changed\u2026"));
    QMenu* help = menuBar()->addMenu(tr("Help"));
    menuabout = item(help, QStringLiteral("menuabout"), tr("About"));
    menuhelp1 = item(help, QStringLiteral("menuhelp1"), tr("Help"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopPaste = item(PopupMenu1, QStringLiteral("PopPaste"), tr("Paste"));
    PopPaste->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    PopCopy = item(PopupMenu1, QStringLiteral("PopCopy"), tr("Copy"));
    PopCopy->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    PopDel = item(PopupMenu1, QStringLiteral("PopDel"), tr("Delete"));
}
