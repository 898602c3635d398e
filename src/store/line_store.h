#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// Memory for large tables that the kernel may back with huge pages: a table
// of a million lines is then touched in a few dozen page faults instead of
// thousands, which makes copying it on an edit and building it at start-up
// cheap. Small blocks come from the ordinary heap.
void* allocate_large_block(std::size_t bytes);
void free_large_block(void* block, std::size_t bytes);

template <class T> struct LargeBlockAllocator {
    using value_type = T;
    LargeBlockAllocator() = default;
    template <class U> LargeBlockAllocator(const LargeBlockAllocator<U>&) {} // NOLINT
    T* allocate(std::size_t n) { return static_cast<T*>(allocate_large_block(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { free_large_block(p, n * sizeof(T)); }
    template <class U> bool operator==(const LargeBlockAllocator<U>&) const { return true; }
};

// The lines of one database: the file's bytes as read, where each line
// starts, and the lines the program changed. A line is decoded only when it
// is asked for, each on its own (valid UTF-8 as UTF-8, otherwise in the
// legacy code page), and a line nobody changed is written back from its own
// bytes with its own line break, so a file is never re-encoded as a whole.
class LineStore {
  public:
    enum class Break : std::uint8_t { None, CrLf, Lf, Cr };

    LineStore() = default;
    // Lines made by the program (a new file, a listing, a test): every line is
    // new, written in UTF-8 with CR LF.
    LineStore(const QStringList& lines); // NOLINT: stands in for a QStringList
    LineStore(std::initializer_list<QString> lines) : LineStore(QStringList(lines)) {}

    // Splits `bytes` (kept, not copied) into lines: CR LF, lone CR and lone LF
    // each end a line, a break at the very end adds no line, NUL is ordinary.
    // A UTF-8 byte-order mark at the start belongs to the file, not to its
    // first line: the line reads without it and writing puts it back.
    // `legacy_codec` decodes the lines that are not UTF-8.
    static LineStore from_bytes(QByteArray bytes, const QByteArray& legacy_codec);

    qsizetype size() const { return qsizetype(lines().size()); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return lines().empty(); }
    QString at(qsizetype i) const;
    QString operator[](qsizetype i) const { return at(i); }
    QString constLast() const { return at(size() - 1); }
    QStringList mid(qsizetype pos, qsizetype length = -1) const;
    QStringList toStringList() const { return mid(0); }
    operator QStringList() const { return toStringList(); } // NOLINT: for tests and listings
    bool contains(const QString& line) const { return toStringList().contains(line); }
    QString value(qsizetype i) const { return i >= 0 && i < size() ? at(i) : QString(); }
    QString join(const QString& separator) const { return toStringList().join(separator); }

    void replace(qsizetype i, const QString& line);
    void append(const QString& line) { insert(size(), line); }
    void prepend(const QString& line) { insert(0, line); }
    void append(const QStringList& lines);
    LineStore& operator<<(const QString& line);
    void insert(qsizetype i, const QString& line);
    void removeAt(qsizetype i) { remove(i, 1); }
    void remove(qsizetype i, qsizetype n);
    void clear();
    void reserve(qsizetype n) { edit_lines().reserve(std::size_t(n)); }

    // Whether the file starts with a UTF-8 byte-order mark, written first
    // whatever becomes of the first line.
    bool has_byte_order_mark() const { return byte_order_mark_; }
    void set_byte_order_mark(bool on) { byte_order_mark_ = on; }

    // The encoding changed lines are written in: "" for UTF-8, else the
    // legacy code page most of the file's lines were read in.
    const QByteArray& codec() const { return codec_; }
    // The break new lines get: the one most lines of the file end with, CR LF
    // for a file without breaks.
    Break usual_break() const { return usual_; }
    // The line's own bytes, break excluded; empty for a line the program
    // changed or added (`changed` tells them apart).
    QByteArrayView raw(qsizetype i) const;
    bool changed(qsizetype i) const { return lines()[i].edit != 0; }

    // How a line reads, known from the load: the hot passes work on the bytes
    // of ASCII and UTF-8 lines and decode only the others.
    enum class Kind : std::uint8_t { Changed, Ascii, Utf8, Legacy };
    Kind kind(qsizetype i) const {
        const Line& line = lines()[i];
        return line.edit != 0 ? Kind::Changed
               : line.ascii   ? Kind::Ascii
               : line.legacy  ? Kind::Legacy
                              : Kind::Utf8;
    }
    // Whether a legacy line's ASCII bytes read as the same ASCII characters
    // (true for the usual code pages), so byte tests of them are exact.
    bool legacy_keeps_ascii() const { return legacy_keeps_ascii_; }

    // The file's bytes as read: every ASCII and UTF-8 line nobody changed
    // is a piece of them (raw()), in the order of the lines; the bytes of
    // lines removed since are still there between them.
    QByteArrayView read_bytes() const { return bytes_; }
    // The unchanged line whose own bytes (break excluded) hold the byte at
    // `offset` of read_bytes(), or -1 when no line holds it any more. The
    // search starts at line `from` and gallops forward from there (the
    // line is `from` or after it), so a caller that goes through the bytes
    // in order finds each line among the nearby ones.
    qsizetype line_holding(qint64 offset, qsizetype from = 0) const;
    // The lines a pass over read_bytes() does not see as they read: the
    // changed ones and those in the legacy code page, in order.
    std::vector<qsizetype> lines_off_the_read_bytes() const;

    // Hands the file's bytes to `sink` in pieces, in order; stops and
    // returns false as soon as `sink` does.
    bool write_to(const std::function<bool(QByteArrayView)>& sink) const;
    // The whole file's bytes at once.
    QByteArray encoded() const;

    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = QString;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = QString;
        const_iterator(const LineStore* s, qsizetype i) : s_(s), i_(i) {}
        QString operator*() const { return s_->at(i_); }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }
        bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

      private:
        const LineStore* s_;
        qsizetype i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    friend bool operator==(const LineStore& a, const QStringList& b);
    friend bool operator==(const LineStore& a, const LineStore& b) { return a == b.toStringList(); }

  private:
    // One line: its place in `bytes_`, its break, and (edit > 0) the slot in
    // `edits_` of the text the program put there instead. Starts never go
    // down from one line to the next (a new line takes that of the line
    // after it), so a byte's line is found by a binary search.
    struct Line {
        qint64 start = 0;
        std::uint32_t length : 30 = 0; // files are below 1 GB
        std::uint32_t ascii : 1 = 0;
        std::uint32_t legacy : 1 = 0; // not valid UTF-8
        std::uint32_t edit : 30 = 0;
        std::uint32_t brk : 2 = 0;
    };
    static_assert(sizeof(Line) == 16);

    std::uint32_t put_edit(const QString& text);
    void drop_edit(Line& line);
    Break break_written(qsizetype i, Break before) const;

    using LineTable = std::vector<Line, LargeBlockAllocator<Line>>;
    const LineTable& lines() const { return lines_ ? *lines_ : empty_table(); }
    // The table for a change, first copied when another store shares it.
    LineTable& edit_lines();
    static const LineTable& empty_table();

    QByteArray bytes_;
    // Shared between copies until one changes: the base kept for a merge is
    // a copy of the list as read or written and costs nothing until an edit.
    std::shared_ptr<LineTable> lines_;
    std::vector<QString> edits_{QString()}; // slot 0 is never used
    std::vector<std::uint32_t> free_edits_;
    QByteArray codec_;
    QByteArray legacy_codec_;
    Break usual_ = Break::CrLf;
    bool legacy_keeps_ascii_ = true;
    bool byte_order_mark_ = false;
};
