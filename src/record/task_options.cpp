/*
 * Reads a task's options text into typed values, evaluates them for a day and writes them back.
 * parse keeps each field's original text beside its value, and format returns that text wherever
 * the value has not changed, so a mere read and write does not restyle a field's contents.
 * evaluate recomputes the status and the days left, after which those two are written from their
 * values.
 */
#include "record/task_options.h"

#include "record/comma_text.h"

#include <climits>

bool IsDigit(QStringView text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Two fallbacks: a text that is not eight digits gives 1 January 2020, while eight digits that
// name no calendar day, such as "20230231", give `today`.
QDate tdate_by_yyyymmdd(QStringView text, QDate today) {
    if (!IsDigit(text) || text.size() != 8)
        return QDate(2020, 1, 1);
    const QDate date(text.mid(0, 4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
    return date.isValid() ? date : today;
}

QString date_text(QDate date) {
    return date.toString(u"yyyyMMdd");
}

int count_of(QStringView text) {
    if (!IsDigit(text))
        return 0;
    long long value = 0;
    for (QChar c : text) {
        value = value * 10 + (c.unicode() - u'0');
        // Checked after each digit, so `value` cannot overflow however long the text is; larger
        // counts stay at INT_MAX.
        if (value > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(value);
}

namespace {

// Positions in the comma-separated options text; the order is the file format. Later positions
// have no value of their own and are carried along as text.
enum Field : int {
    completion_field = 0,
    weekly_field = 1,
    monthly_field = 2,
    yellow_days_field = 3,
    red_days_field = 4,
    yellow_flag_field = 5,
    red_flag_field = 6,
    done_field = 7,
    status_field = 8,
    days_left_field = 9,
};

std::optional<int> day_number(QStringView text) {
    return IsDigit(text) ? std::optional<int>(count_of(text)) : std::nullopt;
}

QString day_number_text(std::optional<int> day) {
    return day ? QString::number(*day) : QString();
}

QString flag_text(bool flag) {
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

// Sets the value of field `index` of `o` from its text.
void read_field(TaskOptions& o, int index, const QString& text) {
    switch (index) {
    case completion_field:
        // Eight digits that are no calendar day leave an invalid date with the misdated flag set;
        // any other malformed text leaves both members untouched. completion_on tells the two
        // cases apart.
        if (text.size() == 8 && IsDigit(text)) {
            const QDate read(text.mid(0, 4).toInt(), text.mid(4, 2).toInt(),
                             text.mid(6, 2).toInt());
            o.completion = read;
            o.completion_misdated = !read.isValid();
        }
        break;
    case weekly_field:
        o.weekly_day = day_number(text);
        break;
    case monthly_field:
        o.monthly_day = day_number(text);
        break;
    case yellow_days_field:
        o.yellow_days = day_number(text);
        break;
    case red_days_field:
        o.red_days = day_number(text);
        break;
    case yellow_flag_field:
        o.yellow_flag = text == u"1";
        break;
    case red_flag_field:
        o.red_flag = text == u"1";
        break;
    case done_field:
        o.done = text == u"1";
        break;
    case status_field:
        o.status = status_from_text(text);
        break;
    case days_left_field:
        o.days_left = count_of(text);
        break;
    default:
        break;
    }
}

} // namespace

std::optional<TaskOptions> TaskOptions::parse(QStringView text) {
    QStringList fields = comma_split(text);
    if (fields.size() != field_count)
        return std::nullopt;
    TaskOptions options;
    for (int i = 0; i < field_count; ++i)
        read_field(options, i, fields[i]);
    // The texts are moved out of `fields`, so this must follow the loop that reads them.
    for (int i = 0; i < field_count; ++i)
        options.as_read_[std::size_t(i)] = std::move(fields[i]);
    return options;
}

QString TaskOptions::field_text(int index) const {
    switch (index) {
    case completion_field:
        return completion.isValid() ? date_text(completion) : QString();
    case weekly_field:
        return day_number_text(weekly_day);
    case monthly_field:
        return day_number_text(monthly_day);
    case yellow_days_field:
        return day_number_text(yellow_days);
    case red_days_field:
        return day_number_text(red_days);
    case yellow_flag_field:
        return flag_text(yellow_flag);
    case red_flag_field:
        return flag_text(red_flag);
    case done_field:
        return flag_text(done);
    case status_field:
        return status_text(status);
    case days_left_field:
        return QString::number(days_left);
    default:
        return QString();
    }
}

// Compares values, not texts: a weekly day read from "007" is written as "007" while it is still
// 7, and as "3" once it is set to 3.
QString TaskOptions::written_field(int index) const {
    // A field whose value is still the one read is written as it was read.
    const std::optional<QString>& as_read = as_read_[std::size_t(index)];
    if (!as_read || (evaluated_ && (index == status_field || index == days_left_field)))
        return field_text(index);
    TaskOptions read;
    read_field(read, index, *as_read);
    // An invalid completion date gives an empty text whether or not it is misdated, so the flag
    // has to be compared as well.
    if (read.field_text(index) != field_text(index) ||
        (index == completion_field && read.completion_misdated != completion_misdated))
        return field_text(index);
    return *as_read;
}

void TaskOptions::set_days_prior_texts(const QString& yellow, const QString& red) {
    read_field(*this, yellow_days_field, yellow);
    read_field(*this, red_days_field, red);
    // The new texts also replace the remembered ones, so written_field returns them as typed, not
    // the texts they supersede.
    as_read_[yellow_days_field] = yellow;
    as_read_[red_days_field] = red;
}

QString TaskOptions::format() const {
    QStringList fields;
    fields.reserve(field_count);
    for (int i = 0; i < field_count; ++i)
        fields.append(written_field(i));
    return comma_join(fields);
}

// The date to calculate with when the stored one is unusable, by the same fallbacks as
// tdate_by_yyyymmdd; `completion` itself stays as it was.
QDate TaskOptions::completion_on(QDate today) const {
    if (completion.isValid())
        return completion;
    return completion_misdated ? today : QDate(2020, 1, 1);
}

QString TaskOptions::completion_text() const {
    return written_field(completion_field);
}

QString TaskOptions::monthly_day_text() const {
    return written_field(monthly_field);
}

QString TaskOptions::status_field_text() const {
    return written_field(status_field);
}

QString TaskOptions::days_left_text() const {
    return written_field(days_left_field);
}

void TaskOptions::evaluate(QDate today) {
    const QDate due = completion_on(today);
    days_left = int(days_left_count(today, due));
    // Counts above 1000 are mistakes and count as none.
    for (std::optional<int>* count : {&yellow_days, &red_days})
        if (count->value_or(0) > 1000)
            *count = 0;
    // Both warning dates count back from the due date: due on 10 May with 5 yellow days turns
    // yellow on 5 May. A missing count is 0, so that colour starts on the due date itself.
    const QDate yellow = due.addDays(-yellow_days.value_or(0));
    const QDate red = due.addDays(-red_days.value_or(0));
    status = status_rule(today, yellow, red, done).status;
    // From here on written_field ignores the texts read for status and days left, even if their
    // values came out the same.
    evaluated_ = true;
}
