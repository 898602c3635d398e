#pragma once

#include <QString>

#include <functional>

class QAction;
class QAbstractButton;
class QWidget;
class Dialogs;
struct Session;

// The one edit state of the record on show. The Save button (and the Save
// menu item with it) is on while the record is modified or while the list on
// show holds changes its file lacks (a write failed), so Save can try again.
class EditState {
  public:
    EditState(QAbstractButton* save_button, QAction* save_action);

    bool modified() const;
    // Marks modified, but only while a record can be on show (rows exist).
    void show_modified_state(const Session& session);
    void clear_modified();
    // Whether the list on show holds changes its file lacks.
    void show_unwritten(bool unwritten);

    // Offers unsaved edits for saving before the record on show is replaced:
    // saves at once with autosave, else asks Yes/No. No clears the state; a
    // closed box leaves it as it is. Never cancels the caller's action.
    void save_or_ask(const Session& session, Dialogs& dialogs, QWidget* parent,
                     const std::function<void()>& save);
    // The close prompt: as above with a Cancel; false keeps the window open.
    bool close_query(const Session& session, Dialogs& dialogs, QWidget* parent,
                     const std::function<void()>& save);

    static QString save_prompt_text(const QString& cur_keys);

  private:
    void show_buttons();
    QAbstractButton* save_button_;
    QAction* save_action_;
    bool modified_ = false;
    bool unwritten_ = false;
};
