/*
 * Joins the spell checker to the two editors: it marks unknown words, offers corrections in the
 * context menus and keeps the chosen languages in the settings. Words in the body are marked by
 * SpellingMarker, those in the keyword line by an overlay that paints over it, and both ask the
 * same SpellChecker. The languages read at construction wait in first_codes_ until the body is
 * shown or the user chooses others, whichever comes first. Menu choices go back to the checker or
 * replace the word in its editor.
 */
#include "ui/spelling.h"

#include "app/settings_file.h"
#include "app/settings_keys.h"
#include "editor/spell_checker.h"
#include "editor/spell_words.h"
#include "editor/spelling_marker.h"
#include "ui/dialogs.h"
#include "ui/readable_colour.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QTimer>

#include <optional>
#include <utility>

namespace {

// Red that stays visible on the editor's background, light or dark.
QColor underline_colour(const QPalette& palette) {
    // A base colour of lightness 128 or more counts as light and gets the dark red. Should the
    // chosen red still stand out too little, readable_text_colour falls back to the text colour,
    // or to black or white.
    const QColor base = palette.color(QPalette::Base);
    const QColor wanted = base.lightness() < 128 ? QColor(255, 110, 110) : QColor(204, 0, 0);
    return readable_text_colour(wanted, base, palette.color(QPalette::Text));
}

// The stored value has three meanings: empty means the user never chose, so the locale decides;
// "off" in any case means no checking; anything else is a list such as "de_DE, en_GB", whose codes
// are trimmed.
QStringList chosen_codes(const SettingsFile& settings, const QList<DictionaryFile>& installed) {
    const QString stored = read_setting(settings, settings_keys::spelling).trimmed();
    if (stored.isEmpty())
        return dictionaries_for_locale(installed, QLocale().name()); // the user's locale
    if (stored.compare(u"off", Qt::CaseInsensitive) == 0)
        return {};
    QStringList codes = stored.split(u',', Qt::SkipEmptyParts);
    for (QString& code : codes)
        code = code.trimmed();
    return codes;
}

// The checked word of `line` at or just before `column` (a click right
// behind a word's last letter still means that word).
WordSpan word_near(QStringView line, qsizetype column) {
    // In "cat" a click behind the t gives column 3, where no word may be found; column 2 then
    // finds it. A length of 0 in the result means there is no word to check.
    WordSpan word = word_to_check_at(line, column);
    if (word.length == 0 && column > 0)
        word = word_to_check_at(line, column - 1);
    return word;
}

} // namespace

// Paints the wavy underlines over a line edit, whose text layout is out of
// reach. The words are found again whenever the text on show differs from
// the one marked, so a text put in with signals blocked is marked too. A
// character's place is taken from the cursor's, which already holds the
// scrolling and the alignment.
class KeywordUnderlines : public QWidget {
  public:
    using FindWrong = std::function<QList<WordSpan>(const QString&)>;
    KeywordUnderlines(QLineEdit* line, FindWrong find_wrong)
        : QWidget(line), line_(line), find_wrong_(std::move(find_wrong)) {
        // The overlay covers the whole line edit, so clicks have to pass through it to reach the
        // field.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        line->installEventFilter(this);
        setGeometry(line->rect());
        // A child created after its parent is on show stays hidden until it is shown explicitly.
        show();
    }
    void set_colour(const QColor& colour) {
        colour_ = colour;
        update();
    }
    // The answers changed: the words are found again at the next paint.
    void find_again() {
        // An empty optional differs from every text, the empty one included, so the next paint has
        // to search again even though the text is the same.
        marked_.reset();
        update();
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            setGeometry(line_->rect());
        // The filter just watches for a new size; the line edit still has to handle its events
        // itself.
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        const QString text = line_->text();
        if (marked_ != text) {
            words_ = find_wrong_(text);
            marked_ = text;
        }
        if (words_.isEmpty())
            return;
        const QFontMetricsF metrics(line_->font());
        const QRectF cursor = line_->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
        // The x of the text's first character: with the cursor at 50 and 30 pixels of text before
        // it, the text starts at 20. In a scrolled line this can be negative, and the clip below
        // cuts off what lies outside.
        const qreal origin =
            cursor.left() - metrics.horizontalAdvance(text.left(line_->cursorPosition()));
        const qreal y = cursor.top() + metrics.ascent() + 1.5;
        QPainter painter(this);
        painter.setClipRect(line_->contentsRect());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour_, 1));
        for (const WordSpan& w : words_) {
            const qreal left = origin + metrics.horizontalAdvance(text.left(w.start));
            const qreal right = origin + metrics.horizontalAdvance(text.left(w.start + w.length));
            QPainterPath wave(QPointF(left, y));
            // Draws a zigzag in steps of 2 pixels, going by turns 1.5 below and 0.5 above y. From
            // 10 to 15 the points lie at 12, 14 and 16, so the last stroke may pass the word's end
            // by less than 2 pixels.
            for (qreal x = left; x < right; x += 2)
                wave.lineTo(x + 2, y + (int((x - left) / 2) % 2 == 0 ? 1.5 : -0.5));
            painter.drawPath(wave);
        }
    }

  private:
    QLineEdit* line_;
    FindWrong find_wrong_;
    // The text that words_ was found for. The positions in words_ fit no other text, so the two
    // are set together.
    std::optional<QString> marked_;
    QList<WordSpan> words_;
    QColor colour_;
};

Spelling::Spelling(const Editors& editors, SettingsFile& settings, Dialogs& dialogs,
                   const QStringList& dictionary_dirs, QWidget* parent)
    : QObject(parent), editors_(editors), settings_(settings), dialogs_(dialogs), parent_(parent) {
    const QList<DictionaryFile> installed =
        find_dictionaries(dictionary_dirs.isEmpty() ? default_dictionary_dirs() : dictionary_dirs);
    // The personal word list lies in the folder of the settings file.
    const QString personal = QFileInfo(settings.path()).dir().filePath(personal_list_name());
    checker_ = new SpellChecker(installed, personal, this);
    // Nothing is loaded here; the codes wait for the body's first Show event in eventFilter.
    first_codes_ = chosen_codes(settings, installed);
    marker_ = new SpellingMarker(editors_.body->document(), *checker_, editors_.finds_record);
    QTextEdit* body = editors_.body;
    marker_->set_first_visible_block(
        [body] { return body->cursorForPosition(QPoint(0, 0)).block(); });
    body->installEventFilter(this);
    body->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(body, &QWidget::customContextMenuRequested, this, &Spelling::show_body_menu);
    editors_.keywords->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editors_.keywords, &QWidget::customContextMenuRequested, this,
            &Spelling::show_keywords_menu);
    // The line edit is the overlay's parent and deletes it, so the overlay can't outlive the field
    // it paints on.
    keyword_underlines_ = new KeywordUnderlines(
        editors_.keywords, [this](const QString& text) { return misspelt_words(text); });
    // Answers can change while the text stays the same, for instance after a word is ignored, and
    // the overlay can't notice that by comparing texts.
    connect(checker_, &SpellChecker::answers_changed, keyword_underlines_,
            &KeywordUnderlines::find_again);
    // Needs the marker and the overlay, so it comes after both are made. It gives them their first
    // colours; later ones follow the body's palette changes.
    follow_body_palette();
}

Spelling::~Spelling() = default;

QStringList Spelling::installed_codes() const {
    QStringList codes;
    for (const DictionaryFile& d : checker_->installed())
        codes << d.code;
    return codes;
}

// The language in its own words ("Deutsch", "Русский"); the country is added
// when it is not the language's usual one.
QString Spelling::language_name(const QString& code) {
    const QLocale locale(code);
    // QLocale turns a code it doesn't know into the C locale; the bare code is then the best name
    // there is.
    if (locale.language() == QLocale::C)
        return code;
    QString name = QLocale::languageToString(locale.language());
    const QString native = locale.nativeLanguageName();
    if (!native.isEmpty())
        name = native;
    // The native name of English can carry the country, as in "American English", which would say
    // it twice once the territory is added below.
    if (locale.language() == QLocale::English)
        name = QStringLiteral("English");
    // Many languages write their own name in lower case, such as "français"; in a list of choices
    // it starts with a capital.
    name[0] = name[0].toUpper();
    // A locale made from the language alone has that language's usual country. So "de_DE" becomes
    // "Deutsch" and "de_AT" becomes "Deutsch (Österreich)"; a code without a country, such as
    // "de", gets no addition.
    const QLocale usual(locale.language());
    if (code.contains(u'_') && usual.territory() != locale.territory())
        name += QStringLiteral(" (%1)").arg(locale.nativeTerritoryName());
    return name;
}

// Codes without an installed dictionary don't count as missing, and an empty list gives true,
// since there is nothing to wait for.
bool Spelling::all_loaded(const QStringList& codes) const {
    for (const DictionaryFile& d : checker_->installed())
        if (codes.contains(d.code) && !is_dictionary_loaded(d))
            return false;
    return true;
}

// Not ready while the first languages still wait for the window, even though the checker is not
// loading anything then.
bool Spelling::ready() const {
    return !first_codes_ && !checker_->loading();
}

void Spelling::choose_languages(const QStringList& codes) {
    // Drops the languages still waiting from the start; otherwise the timer in eventFilter would
    // later overwrite this choice.
    first_codes_.reset();
    checker_->set_languages(codes);
    // Stores what the checker really uses, which may differ from what was asked. No language is
    // written as "off", because an empty value would bring back the locale's languages at the next
    // start.
    const QStringList in_use = checker_->languages();
    write_setting(settings_, settings_keys::spelling,
                  in_use.isEmpty() ? QStringLiteral("off") : in_use.join(u','));
}

bool Spelling::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editors_.body && event->type() == QEvent::PaletteChange)
        follow_body_palette();
    // Loading a dictionary takes time and memory the start must not wait
    // for: it begins once the window has been on show for a moment, unless
    // the dictionaries are in memory already.
    if (watched == editors_.body && event->type() == QEvent::Show && first_codes_)
        QTimer::singleShot(all_loaded(*first_codes_) ? 0 : load_delay_ms, this, [this] {
            // The body may be shown more than once before a timer fires, and each time starts
            // another. Taking the codes out lets the first timer do the work and leaves nothing
            // for the rest, or for any timer after choose_languages.
            if (const std::optional<QStringList> codes = std::exchange(first_codes_, {}))
                checker_->set_languages(*codes);
        });
    return QObject::eventFilter(watched, event);
}

void Spelling::follow_body_palette() {
    const QPalette& palette = editors_.body->palette();
    marker_->set_link_colour(readable_link_colour(palette, palette.color(QPalette::Base)));
    const QColor colour = underline_colour(palette);
    marker_->set_underline_colour(colour);
    // The overlay is made after the event filter is installed, so a palette change could come
    // before it exists.
    if (keyword_underlines_)
        keyword_underlines_->set_colour(colour);
}

// The spans count from the start of `text`. While the checker is not active the list is empty, so
// nothing gets underlined.
QList<WordSpan> Spelling::misspelt_words(const QString& text) const {
    QList<WordSpan> wrong;
    if (checker_->active())
        for (const WordSpan& span : words_to_check(text))
            if (!checker_->is_known(text.mid(span.start, span.length)))
                wrong << span;
    return wrong;
}

// Puts the entries before `before`, or at the end when it is null. The new actions belong to the
// menu and go with it.
void Spelling::add_spelling_actions(QMenu* menu, QAction* before, const QString& word,
                                    const std::function<void(const QString&)>& replace) {
    auto action = [menu, before](const QString& text, const QString& name) {
        auto* a = new QAction(text, menu);
        a->setObjectName(name);
        menu->insertAction(before, a);
        return a;
    };
    auto separator = [menu, before] {
        auto* a = new QAction(menu);
        a->setSeparator(true);
        menu->insertAction(before, a);
    };
    const QStringList suggestions = checker_->suggestions(word);
    for (const QString& suggestion : suggestions) {
        QAction* a = action(suggestion, QStringLiteral("SpellingSuggestion"));
        QFont bold = a->font();
        bold.setBold(true);
        a->setFont(bold);
        // The menu is opened without waiting, so this function has long returned when an entry is
        // chosen. The lambdas therefore hold copies of the word, the suggestion and `replace`, not
        // references.
        connect(a, &QAction::triggered, this, [replace, suggestion] { replace(suggestion); });
    }
    if (suggestions.isEmpty())
        action(tr("No suggestions"), QStringLiteral("SpellingNone"))->setEnabled(false);
    separator();
    QAction* add = action(tr("Add to dictionary"), QStringLiteral("SpellingAdd"));
    connect(add, &QAction::triggered, this, [this, word] {
        // An empty string means the word was added; otherwise it is the message to show.
        const QString error = checker_->add_to_personal(word);
        if (!error.isEmpty())
            dialogs_.information(parent_, error);
    });
    QAction* ignore = action(tr("Ignore"), QStringLiteral("SpellingIgnore"));
    connect(ignore, &QAction::triggered, this, [this, word] { checker_->ignore(word); });
    // Sets the spelling entries apart from the usual ones that follow.
    separator();
}

void Spelling::show_body_menu(QPoint at) {
    QTextEdit* body = editors_.body;
    // For a text edit, `at` counts from the viewport and not from the widget's frame, so it is the
    // viewport that maps it to the screen.
    const QPoint global = body->viewport()->mapToGlobal(at);
    const QTextCursor place = body->cursorForPosition(at);
    const QTextBlock block = place.block();
    const WordSpan span = word_near(block.text(), place.positionInBlock());
    const QString word = block.text().mid(span.start, span.length);
    // Without a misspelt word that may be changed, the ordinary menu appears. That one is shared
    // and kept, so it must not get the delete-on-close attribute of the menu built below.
    if (!checker_->active() || span.length == 0 || checker_->is_known(word) || body->isReadOnly()) {
        shown_menu_ = editors_.body_menu;
        editors_.body_menu->popup(global);
        return;
    }
    auto* menu = new QMenu(body);
    menu->setObjectName(QStringLiteral("SpellingMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Turns positions within the paragraph into positions in the document: a block at 100 with a
    // word at 5 of length 4 gives 105 to 109.
    const int start = block.position() + int(span.start);
    const int end = start + int(span.length);
    add_spelling_actions(menu, nullptr, word, [body, start, end](const QString& replacement) {
        QTextCursor cursor(body->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        // Inserting over a selection replaces it as a single undo step; the cursor set afterwards
        // stands behind the new word.
        cursor.insertText(replacement);
        body->setTextCursor(cursor);
    });
    // The ordinary actions are lent to this menu, not owned by it, so they survive when it is
    // deleted.
    menu->addActions(editors_.body_menu->actions());
    shown_menu_ = menu;
    menu->popup(global);
}

void Spelling::show_keywords_menu(QPoint at) {
    QLineEdit* line = editors_.keywords;
    // Whichever way it is made, the menu is deleted when it closes. The keywords_menu function
    // therefore has to return a new menu at each call.
    QMenu* menu =
        editors_.keywords_menu ? editors_.keywords_menu() : line->createStandardContextMenu();
    menu->setObjectName(QStringLiteral("KeywordsMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString text = line->text();
    const WordSpan span = word_near(text, line->cursorPositionAt(at));
    const QString word = text.mid(span.start, span.length);
    if (checker_->active() && span.length > 0 && !checker_->is_known(word) && !line->isReadOnly()) {
        const int start = int(span.start), length = int(span.length);
        // value(0) gives null for a menu without entries, and the spelling entries are then
        // appended instead of put first.
        add_spelling_actions(menu, menu->actions().value(0), word,
                             [line, start, length](const QString& replacement) {
                                 // Selecting and inserting keeps the line's undo history, which
                                 // setText would clear.
                                 line->setSelection(start, length);
                                 line->insert(replacement);
                             });
    }
    shown_menu_ = menu;
    menu->popup(line->mapToGlobal(at));
}
