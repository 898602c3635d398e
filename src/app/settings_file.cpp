/*
 * Keeps an INI file in memory as lines with their own line breaks, looks values up there and
 * writes the whole text back after a change. The constructor decodes the file and read_lines
 * splits it; lookups go from find_section to find_key, which stays within section_end. A write
 * first changes the lines through set_line, then save joins them and replaces the file, unless a
 * living Batch puts that off. The constructor also settles whether save may write at all.
 */
#include "app/settings_file.h"

#include "store/read_open.h"
#include "store/safe_write.h"
#include "store/text_codec.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <limits>
#include <new>
#include <utility>

namespace {

bool is_blank(QChar c) {
    return c == u' ' || c == u'\t';
}

QStringView blank_trimmed(QStringView s) {
    while (!s.isEmpty() && is_blank(s.front()))
        s = s.mid(1);
    while (!s.isEmpty() && is_blank(s.back()))
        s.chop(1);
    return s;
}

// The name of a "[name]" line, or a null view when the line is no section line.
// A byte-order mark stays at the front of the first line, so that the file is
// written back with it, and is passed over here.
QStringView section_name(QStringView line) {
    if (line.startsWith(QChar(0xFEFF)))
        line = line.mid(1);
    line = blank_trimmed(line);
    if (!line.startsWith(u'['))
        return {};
    const qsizetype close = line.indexOf(u']');
    if (close < 0)
        return {};
    // For "[]" this view is empty but not null, so the line still counts as a section line and
    // ends the section before it. Callers therefore test isNull, not isEmpty.
    return blank_trimmed(line.mid(1, close - 1));
}

bool is_comment(QStringView line) {
    line = blank_trimmed(line);
    return line.startsWith(u';') || line.startsWith(u'#');
}

bool same_name(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

SettingsFile::SettingsFile(const QString& path, const QByteArray& legacy_codec) : path_(path) {
    QFile file;
    const ReadOpenResult opened = open_for_reading(file, path, max_settings_file_bytes);
    // A dangling link is a file still to be made.
    if (opened.status == ReadOpen::Missing ||
        (opened.status == ReadOpen::Failed && !QFileInfo::exists(path))) {
        // No lines are held and writable_ keeps its initial true, so the first write can go to
        // this path.
        new_ = true;
        return;
    }
    // Defaults are used, but a file that is there and was not read is never
    // written over.
    writable_ = false;
    const QString untouched = QCoreApplication::translate(
        "SettingsFile", " Halvedon starts with its default settings and "
                        "leaves the file untouched.");
    if (opened.status != ReadOpen::Opened) {
        problem_ = opened.message + untouched;
        return;
    }
    try {
        const QByteArray bytes = file.readAll();
        // readAll gives back what it got even when reading broke off, so the error has to be asked
        // for. Otherwise part of a file could pass for the whole and later be written over it.
        if (file.error() != QFileDevice::NoError) {
            problem_ = QCoreApplication::translate("SettingsFile", "Cannot read \"%1\": %2")
                           .arg(path, file.errorString()) +
                       untouched;
            return;
        }
        DecodedText decoded = decode_file_bytes(bytes, legacy_codec);
        codec_ = decoded.codec;
        read_lines(decoded.text);
    } catch (const std::bad_alloc&) {
        // read_lines may have added some lines before the memory ran out; without clearing them,
        // half the settings would count as read.
        lines_ = {};
        problem_ = QCoreApplication::translate("SettingsFile",
                                               "There is not enough memory to read \"%1\".")
                       .arg(path) +
                   untouched;
        return;
    }
    // Reached only after the whole file was read and split; the failure returns above leave it
    // false, which makes save refuse.
    writable_ = true;
}

// Takes "\r\n", "\r" and "\n" as breaks and stores each with its line, so joining all lines gives
// the same text again. "a\r\nb" becomes "a" with "\r\n" and "b" with no break; a text that ends in
// a break gets no empty line after it.
void SettingsFile::read_lines(const QString& text) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        const qsizetype eol_len =
            text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
        lines_.append({text.mid(start, i - start), text.mid(i, eol_len)});
        i += eol_len - 1;
        start = i + 1;
    }
    if (start < text.size())
        lines_.append({text.mid(start), QString()});
}

// The first section of that name wins; a later one with the same name is not looked into.
qsizetype SettingsFile::find_section(QStringView section) const {
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const QStringView name = section_name(lines_[i].text);
        if (!name.isNull() && same_name(name, section))
            return i;
    }
    return -1;
}

// One past the last line of the section that opens at `section_line`.
qsizetype SettingsFile::section_end(qsizetype section_line) const {
    // The result is the next section line or, for the last section, lines_.size(), so it may not
    // be a valid index.
    qsizetype i = section_line + 1;
    while (i < lines_.size() && section_name(lines_[i].text).isNull())
        ++i;
    return i;
}

qsizetype SettingsFile::find_key(qsizetype section_line, QStringView key) const {
    const qsizetype end = section_end(section_line);
    for (qsizetype i = section_line + 1; i < end; ++i) {
        const QStringView line = lines_[i].text;
        const qsizetype eq = line.indexOf(u'=');
        // A line that starts with "=" has no key, and a commented-out "; key=1" does not count as
        // the key.
        if (eq > 0 && !is_comment(line) && same_name(blank_trimmed(line.left(eq)), key))
            return i;
    }
    return -1;
}

QString SettingsFile::read_text(QStringView section, QStringView key,
                                const QString& fallback) const {
    const qsizetype s = find_section(section);
    const qsizetype k = s < 0 ? -1 : find_key(s, key);
    if (k < 0)
        return fallback;
    const QString& line = lines_[k].text;
    // The value starts after the first "=", so "a=b=c" gives "b=c" for "a".
    return blank_trimmed(QStringView(line).mid(line.indexOf(u'=') + 1)).toString();
}

int SettingsFile::read_int(QStringView section, QStringView key, int fallback) const {
    const QString text = read_text(section, key, QString());
    bool ok = false;
    const qlonglong value = QStringView(text).toLongLong(&ok, 10);
    // A missing key gives an empty text, which is no number, and ends here too. 3000000000 fits
    // qlonglong but not int, so it also gives the fallback.
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return fallback;
    return int(value);
}

void SettingsFile::set_line(QStringView section, QStringView key, const QString& value) {
    // New lines take the break of the file's first line, or "\n" when there is none to copy.
    const QString eol = lines_.isEmpty() || lines_.front().eol.isEmpty() ? QStringLiteral("\n")
                                                                         : lines_.front().eol;
    qsizetype s = find_section(section);
    if (s < 0) {
        // Without a break here, the new section line would be joined to the last line on saving.
        if (!lines_.isEmpty() && lines_.back().eol.isEmpty())
            lines_.back().eol = eol;
        lines_.append({QLatin1Char('[') + section.toString() + QLatin1Char(']'), eol});
        s = lines_.size() - 1;
    }
    const qsizetype k = find_key(s, key);
    if (k >= 0) {
        const QString& old = lines_[k].text;
        // All up to and including "=" stays as written: "Key = 5" set to 7 becomes "Key =7".
        lines_[k].text = old.left(old.indexOf(u'=') + 1) + value;
        return;
    }
    // After the section's last line that is not blank, so that a blank line
    // in front of the next section stays there.
    qsizetype at = section_end(s);
    // With the section at 0, a key at 1, a blank line at 2 and the next section at 3, `at` goes
    // from 3 to 2. The bound at the section line puts the first key of an empty section right
    // below it.
    while (at - 1 > s && blank_trimmed(lines_[at - 1].text).isEmpty())
        --at;
    if (lines_[at - 1].eol.isEmpty())
        lines_[at - 1].eol = eol;
    lines_.insert(at, {key.toString() + QLatin1Char('=') + value, eol});
}

bool SettingsFile::save() {
    if (!writable_)
        return false;
    // True means only that the change is noted; whether the write at the end of the Batch worked
    // shows in error() alone.
    if (batch_depth_ > 0) {
        batch_dirty_ = true;
        return true;
    }
    QString text;
    for (const Line& line : lines_)
        text += line.text + line.eol;
    // Encoding works on a copy, and codec_ takes it over only after the write succeeded, so a
    // failed write leaves codec_ unchanged.
    QByteArray codec = codec_;
    const SafeWriteResult written = write_file_safely(path_, encode_file_text(text, codec));
    if (!written.ok) {
        error_ = written.error;
        return false;
    }
    error_.clear();
    codec_ = codec;
    return true;
}

SettingsFile::Batch::Batch(SettingsFile& file) : file_(file) {
    ++file_.batch_depth_;
}

SettingsFile::Batch::~Batch() {
    // Batches may nest: only the end of the outermost one saves, and only if a write was asked
    // for. The depth has to drop to 0 first, or save would put the write off again.
    if (--file_.batch_depth_ == 0 && std::exchange(file_.batch_dirty_, false))
        file_.save();
}

bool SettingsFile::write_text(QStringView section, QStringView key, const QString& value) {
    // A line break would split the value into two lines at the next read. It is refused before
    // set_line, so the value in memory stays unchanged too.
    if (value.contains(u'\r') || value.contains(u'\n'))
        return false;
    set_line(section, key, value);
    return save();
}

bool SettingsFile::write_int(QStringView section, QStringView key, int value) {
    return write_text(section, key, QString::number(value));
}
