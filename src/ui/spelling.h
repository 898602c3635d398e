#pragma once

#include "editor/link_marker.h"
#include "editor/spell_words.h"

#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Dialogs;
class KeywordUnderlines;
class QAction;
class QLineEdit;

class QTextEdit;
class SettingsFile;
class SpellChecker;
class SpellingMarker;

// Spell checking in the body and the keywords line: the underlines, the
// suggestions, "Add to dictionary" and "Ignore" at the top of each editor's
// context menu, and the language chosen in the settings (from the locale
// while none is chosen).
class Spelling : public QObject {
    Q_OBJECT
  public:
    struct Editors {
        QTextEdit* body = nullptr;
        QLineEdit* keywords = nullptr;
        QMenu* body_menu = nullptr; // the body's own menu, shown below the spelling
        // Makes the keywords line's own menu, shown below the spelling (the
        // line edit's standard menu when not given).
        std::function<QMenu*()> keywords_menu;
        // Whether a "[[keywords]]" link in the body leads to a record.
        LinkMarker::FindsRecord finds_record;
    };
    // `dictionary_dirs` empty: the usual folders. The personal word list is
    // kept beside the settings file.
    Spelling(const Editors& editors, SettingsFile& settings, Dialogs& dialogs,
             const QStringList& dictionary_dirs, QWidget* parent);
    ~Spelling() override;

    SpellChecker& checker() const { return *checker_; }
    SpellingMarker& body_marker() const { return *marker_; }
    // Whether the chosen dictionaries are loaded and marking.
    bool ready() const;
    static constexpr int load_delay_ms = 1500;
    // Codes and names of the installed dictionaries, as the options list them.
    QStringList installed_codes() const;
    static QString language_name(const QString& code);
    // Uses these dictionaries (none: spelling off) and keeps the choice in
    // the settings.
    void choose_languages(const QStringList& codes);
    // The menu shown last (tests read it).
    QMenu* shown_menu() const { return shown_menu_; }
    static QString personal_list_name() { return QStringLiteral("hvd_words.txt"); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void show_body_menu(QPoint at);
    void show_keywords_menu(QPoint at);
    // Puts the suggestions, Add and Ignore for `word` into `menu` before
    // `before` (null: at the end); `replace` puts a suggestion in its place.
    void add_spelling_actions(QMenu* menu, QAction* before, const QString& word,
                              const std::function<void(const QString&)>& replace);
    void follow_body_palette();
    bool all_loaded(const QStringList& codes) const;
    // The words of `text` that no dictionary in use knows.
    QList<WordSpan> misspelt_words(const QString& text) const;

    Editors editors_;
    SettingsFile& settings_;
    Dialogs& dialogs_;
    QWidget* parent_;
    SpellChecker* checker_ = nullptr;
    SpellingMarker* marker_ = nullptr;
    KeywordUnderlines* keyword_underlines_ = nullptr;
    // The languages to load once the window is on show; none once loading began.
    std::optional<QStringList> first_codes_;
    QPointer<QMenu> shown_menu_;
};
