/*
 * Finds installed Hunspell dictionaries, loads the chosen ones in a worker thread and answers
 * spelling questions from them. set_languages starts a load, and take_loaded moves the result into
 * dictionaries_ once the thread has finished, whether prompted by its signal or by
 * wait_for_languages. Loaded Hunspell objects sit in a process-wide cache behind a mutex, shared
 * by all checkers. Each checker remembers its answers in known_, which has to be cleared or
 * corrected whenever dictionaries or word lists change, before answers_changed tells listeners to
 * ask again.
 */
#include "editor/spell_checker.h"

#include "store/safe_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QThread>

#include <hunspell.hxx>
#include <iconv.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

namespace {

// Converts between encodings iconv knows; empty when a character has no
// place in the target encoding.
QByteArray iconv_convert(const QByteArray& bytes, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return {};
    // Four output bytes for each input byte, plus some spare. If the room ran out, iconv would
    // report an error and the result would be empty, not a word cut short.
    QByteArray out(bytes.size() * 4 + 16, Qt::Uninitialized);
    char* in_ptr = const_cast<char*>(bytes.constData());
    size_t in_left = size_t(bytes.size());
    char* out_ptr = out.data();
    size_t out_left = size_t(out.size());
    const size_t done = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    iconv_close(cd);
    if (done == size_t(-1))
        return {};
    // out_left counts the bytes iconv did not fill; they are uninitialized and must be cut off.
    out.truncate(out.size() - qsizetype(out_left));
    return out;
}

struct LoadedHunspell {
    std::shared_ptr<Hunspell> hunspell; // used on the window's thread only
    QByteArray encoding;                // empty: UTF-8
};

// Loaded dictionaries are kept for the life of the process, whichever window
// or checker asked first: loading one takes a second or more, and answers
// never change (personal and ignored words are kept apart).
std::mutex loaded_guard;
// Keyed by the .dic path; reached only with loaded_guard held, since worker threads fill it.
std::map<QString, LoadedHunspell> loaded;

LoadedHunspell loaded_hunspell(const DictionaryFile& file) {
    // Held during the load itself, so a second request for the same dictionary waits for the first
    // instead of loading it again. is_dictionary_loaded waits on the same lock.
    const std::lock_guard lock(loaded_guard);
    LoadedHunspell& entry = loaded[file.dic_path];
    if (!entry.hunspell) {
        entry.hunspell = std::make_shared<Hunspell>(QFile::encodeName(file.aff_path).constData(),
                                                    QFile::encodeName(file.dic_path).constData());
        const QByteArray encoding =
            QByteArray::fromStdString(entry.hunspell->get_dict_encoding()).toUpper();
        if (encoding != "UTF-8" && encoding != "UTF8")
            entry.encoding = encoding;
    }
    return entry;
}

} // namespace

// One chosen dictionary with its text conversion. The Hunspell object is shared with the cache, so
// dropping a Dictionary does not unload it. An empty result from encode means the word cannot be
// written in the dictionary's encoding.
struct SpellChecker::Dictionary {
    std::shared_ptr<Hunspell> hunspell;
    QByteArray encoding; // empty: UTF-8

    std::string encode(const QString& word) const {
        const QByteArray bytes =
            encoding.isEmpty() ? word.toUtf8() : iconv_convert(word.toUtf8(), encoding, "UTF-8");
        return bytes.toStdString();
    }
    QString decode(const std::string& bytes) const {
        const QByteArray raw = QByteArray::fromStdString(bytes);
        return QString::fromUtf8(encoding.isEmpty() ? raw : iconv_convert(raw, "UTF-8", encoding));
    }
};

QStringList default_dictionary_dirs() {
    QStringList dirs;
    QStringList data = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    if (!data.contains(QStringLiteral("/usr/share")))
        data << QStringLiteral("/usr/share");
    for (const QString& base : data)
        for (const char* sub : {"/hunspell", "/myspell", "/myspell/dicts"})
            dirs << base + QLatin1String(sub);
    dirs.removeDuplicates();
    return dirs;
}

QList<DictionaryFile> find_dictionaries(const QStringList& dirs) {
    QList<DictionaryFile> found;
    QSet<QString> codes, files;
    for (const QString& dir : dirs) {
        const QDir folder(dir);
        const QStringList dics =
            folder.entryList({QStringLiteral("*.dic")}, QDir::Files, QDir::Name);
        // Real files first, so a link such as de_BE names no second German.
        QList<QFileInfo> infos;
        for (const QString& dic : dics)
            infos << QFileInfo(folder.filePath(dic));
        std::stable_sort(infos.begin(), infos.end(), [](const QFileInfo& a, const QFileInfo& b) {
            return !a.isSymLink() && b.isSymLink();
        });
        for (const QFileInfo& dic : infos) {
            const QString code = dic.completeBaseName();
            const QString aff = folder.filePath(code + QStringLiteral(".aff"));
            const QString target = dic.canonicalFilePath();
            // The sets are filled only after this test, so a .dic without its .aff claims neither
            // code nor file, and a complete pair in a later folder can still be taken. The order
            // of the folders decides which duplicate wins.
            if (!QFileInfo(aff).isFile() || codes.contains(code) || files.contains(target))
                continue;
            codes << code;
            files << target;
            found.append({code, aff, dic.filePath()});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const DictionaryFile& a, const DictionaryFile& b) { return a.code < b.code; });
    return found;
}

QStringList dictionaries_for_locale(const QList<DictionaryFile>& installed,
                                    const QString& locale_name) {
    // Drops encoding and modifier: "de_AT.UTF-8" and "de_AT@euro" both become "de_AT".
    QString name = locale_name.section(u'.', 0, 0).section(u'@', 0, 0);
    if (name.isEmpty() || name == u"C" || name == u"POSIX")
        name = QStringLiteral("en_US");
    const QString language = name.section(u'_', 0, 0);
    for (const DictionaryFile& d : installed)
        if (d.code == name)
            return {d.code};
    // The list's order decides: with de_CH and de_DE installed in that order, "de_AT" gets de_CH.
    for (const DictionaryFile& d : installed)
        if (d.code.section(u'_', 0, 0) == language)
            return {d.code};
    return {};
}

bool is_dictionary_loaded(const DictionaryFile& file) {
    const std::lock_guard lock(loaded_guard);
    const auto it = loaded.find(file.dic_path);
    // An entry is created before its Hunspell object, so if construction throws, an entry with a
    // null pointer stays behind; finding the key is not enough.
    return it != loaded.end() && it->second.hunspell;
}

SpellChecker::SpellChecker(QList<DictionaryFile> installed, QString personal_path, QObject* parent)
    : QObject(parent), installed_(std::move(installed)), personal_path_(std::move(personal_path)) {
    read_personal_words();
}

void SpellChecker::read_personal_words() {
    QFile file(personal_path_);
    // A list that cannot be opened, such as one not yet created, counts as empty.
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString word = QString::fromUtf8(line).trimmed();
        if (!word.isEmpty())
            personal_.insert(word);
    }
}

SpellChecker::~SpellChecker() {
    // Destroying a QThread that still runs ends the program, so a load under way is waited for;
    // its result is dropped.
    if (loader_)
        loader_->wait();
}

void SpellChecker::set_languages(const QStringList& codes) {
    // Also takes over the finished load, which leaves loader_ empty. Without this, the reset below
    // could destroy a running thread.
    wait_for_languages(); // one load at a time
    QList<DictionaryFile> files;
    languages_.clear();
    for (const QString& code : codes) {
        const auto file = std::find_if(installed_.begin(), installed_.end(),
                                       [&](const DictionaryFile& d) { return d.code == code; });
        if (file != installed_.end() && !languages_.contains(code)) {
            files << *file;
            languages_ << code;
        }
    }
    // With no dictionaries active() is false, so is_known accepts every word until the new ones
    // arrive. The remembered answers came from the old dictionaries and must go too.
    dictionaries_.clear();
    known_.clear();
    emit answers_changed();
    if (files.isEmpty())
        return;
    // The thread fills this vector through its own shared pointer and copy of the file list,
    // without touching the checker. pending_ is read only after the thread has finished, so the
    // vector needs no lock.
    auto result = std::make_shared<std::vector<std::shared_ptr<Dictionary>>>();
    loader_.reset(QThread::create([files, result] {
        for (const DictionaryFile& file : files) {
            const LoadedHunspell loaded = loaded_hunspell(file);
            result->push_back(std::make_shared<Dictionary>(loaded.hunspell, loaded.encoding));
        }
    }));
    pending_ = result;
    // The signal comes from the worker, so the call is queued to the checker's own thread, where
    // dictionaries_ and known_ are used.
    connect(loader_.get(), &QThread::finished, this, &SpellChecker::take_loaded);
    loader_->start(QThread::LowPriority);
}

bool SpellChecker::loading() const {
    return loader_ != nullptr;
}

void SpellChecker::wait_for_languages() {
    if (!loader_)
        return;
    loader_->wait();
    take_loaded();
}

void SpellChecker::take_loaded() {
    // A queued finished signal can arrive after wait_for_languages has already taken the result,
    // or when a newer load is running. Both cases end here.
    if (!loader_ || !loader_->isFinished())
        return;
    loader_.reset();
    dictionaries_ = std::move(*pending_);
    pending_.reset();
    // While loading, every word asked about was remembered as right. Those answers must be gone
    // before the signal makes listeners ask again.
    known_.clear();
    emit answers_changed();
}

bool SpellChecker::is_known(const QString& word) {
    if (const auto it = known_.constFind(word); it != known_.constEnd())
        return *it;
    bool known = !active() || personal_.contains(word) || ignored_.contains(word);
    for (const auto& d : dictionaries_) {
        if (known)
            break;
        const std::string bytes = d->encode(word);
        // A word the encoding cannot hold, such as a Cyrillic one in a Latin-1 dictionary, is
        // unknown to that dictionary, but the next one is still asked.
        known = !bytes.empty() && d->hunspell->spell(bytes);
    }
    known_.insert(word, known);
    return known;
}

QStringList SpellChecker::suggestions(const QString& word, int limit) {
    QStringList out;
    for (const auto& d : dictionaries_) {
        const std::string bytes = d->encode(word);
        if (bytes.empty())
            continue;
        for (const std::string& s : d->hunspell->suggest(bytes)) {
            const QString suggestion = d->decode(s);
            // Dictionaries are asked in the order chosen, so the first can use up the whole limit.
            // Suggestions that cannot be decoded or are repeated do not count towards it.
            if (out.size() >= limit)
                return out;
            if (!suggestion.isEmpty() && !out.contains(suggestion))
                out << suggestion;
        }
    }
    return out;
}

QString SpellChecker::add_to_personal(const QString& word) {
    personal_.insert(word);
    known_.insert(word, true);
    // The whole list is written anew, sorted, from the set that already holds the new word. A
    // failed write leaves the word accepted in memory.
    QStringList words(personal_.begin(), personal_.end());
    words.sort();
    const QByteArray bytes = (words.join(u'\n') + u'\n').toUtf8();
    const SafeWriteResult written = write_file_safely(personal_path_, bytes);
    emit answers_changed();
    return written.ok ? QString() : written.error;
}

void SpellChecker::ignore(const QString& word) {
    ignored_.insert(word);
    // is_known looks here first, so an earlier "wrong" left in place would hide the ignored word.
    known_.insert(word, true);
    emit answers_changed();
}
