#include "search/link_targets.h"

#include "search/rating.h"
#include "search/rating_cache.h"
#include "store/header_index.h"
#include "store/workspace.h"

std::optional<QString> LinkTargets::best_keys(int mode, QStringView words) {
    if (mode == ws_.task_mode)
        return best_rated_keys(ws_, words);
    const LineStore& db = mode == 1 ? ws_.SFdb_tasks : ws_.SFdb_notes;
    if (!other_ || other_mode_ != mode || other_lines_ != db.size()) {
        other_ = build_rating_cache(build_SFdb_heads(db));
        other_mode_ = mode;
        other_lines_ = db.size();
    }
    const int entry = best_rated_entry(*other_, words);
    if (entry < 0)
        return std::nullopt;
    return read_lv_row(other_->rows.at(entry)).keys;
}
