#include "store/record_merge.h"

#include "store/db_format.h"
#include "store/import.h"

#include <QCoreApplication>
#include <QHash>

#include <optional>
#include <vector>

namespace {

// One version of the database as bytes, with where each line starts, so a
// record can be copied out with its own bytes and breaks.
struct Doc {
    QByteArray bytes;
    LineStore lines;
    std::vector<qsizetype> starts; // one per line, and the end of the bytes
};

// A record: lines [first, end) of its Doc; `key` is its name and its place
// among the records of that name.
struct Rec {
    QString key;
    QString name;
    qsizetype first = 0;
    qsizetype end = 0;
};

struct Side {
    Doc doc;
    std::vector<Rec> recs;
    QHash<QString, qsizetype> by_key;
};

QString header_name(QStringView line, bool tasks) {
    const QStringView name = trimmed_view(line);
    const qsizetype marker = tasks ? name.indexOf(task_marker) : -1;
    return (marker < 0 ? name : name.left(marker)).toString();
}

Doc doc_of(const LineStore& store, const QByteArray& legacy_codec) {
    Doc doc;
    doc.bytes = store.encoded();
    doc.lines = LineStore::from_bytes(doc.bytes, legacy_codec);
    doc.starts.reserve(size_t(doc.lines.size()) + 1);
    for (qsizetype i = 0; i < doc.lines.size(); ++i)
        doc.starts.push_back(doc.lines.raw(i).data() - doc.bytes.constData());
    doc.starts.push_back(doc.bytes.size());
    return doc;
}

// Lines before the first header form a record of their own, named "".
Side side_of(const LineStore& store, bool tasks, const QByteArray& legacy_codec) {
    Side side{doc_of(store, legacy_codec), {}, {}};
    QHash<QString, int> seen;
    const LineStore& lines = side.doc.lines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i);
        const bool header = is_header_trimmed(line);
        if (header || i == 0) {
            Rec rec;
            rec.name = header ? header_name(line, tasks) : QString();
            rec.key = rec.name + QChar(0) + QString::number(seen[rec.name]++);
            rec.first = i;
            side.by_key.insert(rec.key, qsizetype(side.recs.size()));
            side.recs.push_back(rec);
        }
        side.recs.back().end = i + 1;
    }
    return side;
}

QString header_of(const Side& s, const Rec& r) {
    return s.doc.lines.at(r.first);
}

// Empty lines at a body's end only part it from the next record: an add or a
// save that moves a record adds or drops them.
QStringList body_of(const Side& s, const Rec& r) {
    QStringList body = s.doc.lines.mid(r.first + 1, r.end - r.first - 1);
    while (!body.isEmpty() && trimmed_view(body.constLast()).isEmpty())
        body.removeLast();
    return body;
}

bool is_blank(const LineStore& lines, qsizetype i) {
    return trimmed_view(lines.at(i)).isEmpty();
}

bool same(const Side& a, const Rec& ra, const Side& b, const Rec& rb) {
    return header_of(a, ra) == header_of(b, rb) && body_of(a, ra) == body_of(b, rb);
}

const Rec* find(const Side& side, const QString& key) {
    const auto it = side.by_key.constFind(key);
    return it == side.by_key.constEnd() ? nullptr : &side.recs[size_t(*it)];
}

// Lines [first, end) of one side's Doc, copied as bytes.
struct Piece {
    const Doc* doc;
    qsizetype first;
    qsizetype end;
};

enum class Pick { Ours, Theirs, Conflict };

template <typename T> Pick pick(const T& base, const T& ours, const T& theirs) {
    if (ours == theirs || theirs == base)
        return Pick::Ours;
    return ours == base ? Pick::Theirs : Pick::Conflict;
}

} // namespace

namespace {

class Merger {
  public:
    Merger(const LineStore& base, const LineStore& ours, const LineStore& theirs, bool tasks,
           const QByteArray& legacy_codec)
        : base_(side_of(base, tasks, legacy_codec)), ours_(side_of(ours, tasks, legacy_codec)),
          theirs_(side_of(theirs, tasks, legacy_codec)), tasks_(tasks), legacy_codec_(legacy_codec),
          slots_(ours_.recs.size() + 1),
          usual_break_(ours.usual_break() == LineStore::Break::Lf   ? "\n"
                       : ours.usual_break() == LineStore::Break::Cr ? "\r"
                                                                    : "\r\n") {}

    RecordMerge run() {
        for (size_t k = 0; k < ours_.recs.size(); ++k)
            merge_ours(ours_.recs[k], slots_[k + 1]);
        place_theirs_only();
        RecordMerge result;
        result.lines = LineStore::from_bytes(joined(), legacy_codec_);
        result.lines.set_byte_order_mark(ours_.doc.lines.has_byte_order_mark() ||
                                         theirs_.doc.lines.has_byte_order_mark());
        append_renamed(result.lines, LineStore(conflicts_), tasks_);
        result.from_theirs = from_theirs_;
        result.kept_twice = kept_twice_;
        result.dropped_from_ours = dropped_from_ours_;
        result.dropped_from_theirs = dropped_from_theirs_;
        result.records_ours = int(ours_.recs.size());
        result.records_theirs = int(theirs_.recs.size());
        return result;
    }

  private:
    void merge_ours(const Rec& o, std::vector<Piece>& out) {
        const Rec* b = find(base_, o.key);
        const Rec* t = find(theirs_, o.key);
        const Piece mine{&ours_.doc, o.first, o.end};
        if (t == nullptr) {
            // Gone from theirs: deleted there, unless ours changed it since.
            if (b != nullptr && same(base_, *b, ours_, o)) {
                ++from_theirs_;
                ++dropped_from_ours_;
            } else
                out.push_back(mine);
            return;
        }
        if (same(ours_, o, theirs_, *t) || (b != nullptr && same(base_, *b, theirs_, *t))) {
            out.push_back(mine);
            return;
        }
        if (b != nullptr && merge_parts(*b, o, *t, out))
            return;
        out.push_back(mine);
        keep_theirs_too(o, *t);
    }

    // Header and body each taken from the side that changed it; false when
    // one of them changed on both sides.
    bool merge_parts(const Rec& b, const Rec& o, const Rec& t, std::vector<Piece>& out) {
        Pick head = pick(header_of(base_, b), header_of(ours_, o), header_of(theirs_, t));
        const Pick body = pick(body_of(base_, b), body_of(ours_, o), body_of(theirs_, t));
        if (head == Pick::Conflict || body == Pick::Conflict)
            return false;
        // A header equal on both sides comes with the body that changed.
        if (body == Pick::Theirs && header_of(ours_, o) == header_of(theirs_, t))
            head = Pick::Theirs;
        const auto& [hs, hr] = head == Pick::Ours ? std::pair(&ours_, &o) : std::pair(&theirs_, &t);
        const auto& [bs, br] = body == Pick::Ours ? std::pair(&ours_, &o) : std::pair(&theirs_, &t);
        out.push_back({&hs->doc, hr->first, hr->first + 1});
        out.push_back({&bs->doc, br->first + 1, br->end});
        ++from_theirs_;
        return true;
    }

    // Theirs kept before under a "+" name (a copy merged twice) is not kept again.
    bool kept_before(const Rec& t) const {
        QString name = t.name;
        const QString options =
            header_of(theirs_, t).mid(header_of(theirs_, t).indexOf(task_marker) + 1);
        for (;;) {
            name += u'+';
            const Rec* r = find(ours_, name + QChar(0) + u'0');
            if (r == nullptr)
                return false;
            const QString head = header_of(ours_, *r);
            if (body_of(ours_, *r) == body_of(theirs_, t) &&
                (!tasks_ || head.mid(head.indexOf(task_marker) + 1) == options))
                return true;
        }
    }

    void keep_theirs_too(const Rec& o, const Rec& t) {
        if (kept_before(t))
            return;
        conflicts_ += theirs_.doc.lines.mid(t.first, t.end - t.first);
        kept_twice_ << keywords_of(o.name);
    }

    static QString keywords_of(const QString& name) {
        return name.startsWith(header_marker) ? name.mid(marker_length) : name;
    }

    // A record only theirs holds follows the record it follows there.
    void place_theirs_only() {
        size_t slot = 0;
        for (const Rec& t : theirs_.recs) {
            if (const auto it = ours_.by_key.constFind(t.key); it != ours_.by_key.constEnd()) {
                slot = size_t(*it) + 1;
                continue;
            }
            const Rec* b = find(base_, t.key);
            if (b != nullptr && same(base_, *b, theirs_, t)) {
                ++dropped_from_theirs_; // deleted here, untouched there
                continue;
            }
            slots_[slot].push_back({&theirs_.doc, t.first, t.end});
            ++from_theirs_;
        }
    }

    // A record keeps the empty line it had before it: the one before it here
    // may have been the last of its file, written without one.
    QByteArray joined() const {
        QByteArray out;
        bool ends_blank = true;
        for (const std::vector<Piece>& pieces : slots_)
            for (const Piece& p : pieces) {
                if (p.first == p.end)
                    continue;
                if (!out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r'))
                    out += usual_break_;
                if (!ends_blank && p.first > 0 && is_blank(p.doc->lines, p.first - 1) &&
                    is_header_trimmed(p.doc->lines.at(p.first)))
                    out += usual_break_;
                ends_blank = is_blank(p.doc->lines, p.end - 1);
                const qsizetype from = p.doc->starts[size_t(p.first)];
                out +=
                    QByteArrayView(p.doc->bytes).sliced(from, p.doc->starts[size_t(p.end)] - from);
            }
        return out;
    }

    Side base_, ours_, theirs_;
    bool tasks_;
    QByteArray legacy_codec_;
    std::vector<std::vector<Piece>> slots_; // [0] before ours' first record, [k + 1] after its k-th
    QByteArray usual_break_;
    QStringList conflicts_;
    QStringList kept_twice_;
    int from_theirs_ = 0;
    int dropped_from_ours_ = 0;
    int dropped_from_theirs_ = 0;
};

} // namespace

RecordMerge merge_records(const LineStore& base, const LineStore& ours, const LineStore& theirs,
                          bool tasks, const QByteArray& legacy_codec) {
    return Merger(base, ours, theirs, tasks, legacy_codec).run();
}

bool drops_many_records(const RecordMerge& merge) {
    constexpr int few_hundred = 300;
    const auto many = [](int dropped, int held) {
        return dropped > few_hundred || (dropped > 0 && 2 * dropped > held);
    };
    return many(merge.dropped_from_ours, merge.records_ours) ||
           many(merge.dropped_from_theirs, merge.records_theirs);
}

QString merge_summary(const RecordMerge& merge) {
    // English takes its singular from a text of its own.
    QString text =
        merge.from_theirs == 1
            ? QCoreApplication::translate("RecordMerge", "1 record from the other copy merged")
            : QCoreApplication::translate("RecordMerge", "%n records from the other copy merged",
                                          nullptr, merge.from_theirs);
    if (!merge.kept_twice.isEmpty())
        text += QCoreApplication::translate(
                    "RecordMerge", "; %1 kept twice (the other copy's with \"+\" after its "
                                   "keywords): %2")
                    .arg(merge.kept_twice.size())
                    .arg(merge.kept_twice.join(QStringLiteral(", ")));
    return text;
}
