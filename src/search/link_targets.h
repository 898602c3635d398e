#pragma once

#include "record/mode.h"
#include <QHash>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

struct Session;
struct RatingCache;

// Where the words of a link between records lead, in either collection: the
// keywords of the record the rating ranks first for them. The collection on
// show is rated through the session's own index; the other one through an
// index of its own, made when first asked and again when its line count or
// the mode on show changed. Answers are kept as long as the index they came
// from: the body marks its links again on every keystroke in their line.
class LinkTargets {
  public:
    explicit LinkTargets(Session& session) : session_(session) {}

    // Rates the records of `mode`.
    std::optional<QString> best_keys(Mode mode, QStringView words);

  private:
    std::shared_ptr<const RatingCache> current_cache(Mode mode);

    struct Answers {
        std::weak_ptr<const RatingCache> from;
        QHash<QString, std::optional<QString>> keys;
    };

    Session& session_;
    Mode other_mode_ = Mode::Notes;
    qsizetype other_lines_ = -1;
    std::shared_ptr<const RatingCache> other_;
    PerMode<Answers> answers_;
};
