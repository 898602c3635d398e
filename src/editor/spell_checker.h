#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;
class QThread;

// A Hunspell dictionary found on disk: its code ("en_US") and its files.
struct DictionaryFile {
    QString code;
    QString aff_path;
    QString dic_path;
};

// The folders holding Hunspell dictionaries: hunspell/ and myspell/ under
// each XDG data folder, /usr/share included.
QStringList default_dictionary_dirs();

// The dictionaries in `dirs`, one per pair of .aff and .dic files, sorted by
// code; a pair that only links to one already found (de_BE to de_DE) is left
// out, and so is a code found again in a later folder.
QList<DictionaryFile> find_dictionaries(const QStringList& dirs);

// The codes among `installed` that fit `locale_name` ("de_AT.UTF-8", "C"):
// the same language and country, else the first of the same language. The C
// and POSIX locales speak English.
QStringList dictionaries_for_locale(const QList<DictionaryFile>& installed,
                                    const QString& locale_name);

// Whether the dictionary was loaded in this process already: using it again
// costs nothing.
bool is_dictionary_loaded(const DictionaryFile& file);

// Checks words against one or more dictionaries at once: a word is right
// when any of them, the personal word list or this session's ignored words
// knows it. Answers are remembered, so a word is looked up once.
class SpellChecker : public QObject {
    Q_OBJECT
  public:
    // `personal_path`: the user's own word list, one word a line, UTF-8.
    SpellChecker(QList<DictionaryFile> installed, QString personal_path, QObject* parent = nullptr);
    ~SpellChecker() override;

    const QList<DictionaryFile>& installed() const { return installed_; }
    // The codes of the dictionaries chosen; empty when spelling is off.
    const QStringList& languages() const { return languages_; }
    // Chooses the named dictionaries (unknown codes are left out). They load
    // in a thread of their own; until they are in, every word counts as right.
    void set_languages(const QStringList& codes);
    bool loading() const;
    // Blocks until the chosen dictionaries are in.
    void wait_for_languages();
    // Whether dictionaries are in use: spelling is on and they are loaded.
    bool active() const { return !dictionaries_.empty(); }

    bool is_known(const QString& word);
    // Whether the answer for `word` is remembered: is_known costs nothing.
    bool is_remembered(const QString& word) const { return known_.contains(word); }
    // Up to `limit` replacements, the likeliest first, without repeats.
    QStringList suggestions(const QString& word, int limit = 8);
    // Adds the word to the personal list and writes the list. The word counts
    // as right from now on even when the list cannot be written; the error
    // then names the file and the reason.
    QString add_to_personal(const QString& word);
    // Right for the rest of this session only.
    void ignore(const QString& word);
    const QString& personal_path() const { return personal_path_; }

  signals:
    // The answers changed (a dictionary came in or went, a word was added or
    // ignored): marks shown so far need checking again.
    void answers_changed();

  private:
    struct Dictionary;
    void read_personal_words();
    void take_loaded();
    QList<DictionaryFile> installed_;
    QString personal_path_;
    QStringList languages_;
    std::vector<std::shared_ptr<Dictionary>> dictionaries_;
    std::unique_ptr<QThread> loader_;
    std::shared_ptr<std::vector<std::shared_ptr<Dictionary>>> pending_;
    QSet<QString> personal_;
    QSet<QString> ignored_;
    QHash<QString, bool> known_;
};
