/*
 * Converts the settings' colour words and font records to Qt's colours, palettes and fonts, and
 * back. Colour words are decoded by qcolor_from_bgr(), whose result the palette and search text
 * functions combine with the theme, using readable_text_colour() where text could vanish. No state
 * is kept here, so a caller has to pass the current theme and ask again after it changes.
 */
#include "ui/colours.h"

#include "app/settings_keys.h"
#include "app/window_bounds.h"
#include "ui/readable_colour.h"

#include <array>

namespace {

// Windows system colour indexes 0..24 and the palette roles nearest to them.
constexpr std::array<QPalette::ColorRole, 25> system_roles = {QPalette::Button,
                                                              QPalette::Window,
                                                              QPalette::Highlight,
                                                              QPalette::Window,
                                                              QPalette::Window,
                                                              QPalette::Base,
                                                              QPalette::Shadow,
                                                              QPalette::WindowText,
                                                              QPalette::Text,
                                                              QPalette::HighlightedText,
                                                              QPalette::Mid,
                                                              QPalette::Mid,
                                                              QPalette::Dark,
                                                              QPalette::Highlight,
                                                              QPalette::HighlightedText,
                                                              QPalette::Button,
                                                              QPalette::Dark,
                                                              QPalette::PlaceholderText,
                                                              QPalette::ButtonText,
                                                              QPalette::WindowText,
                                                              QPalette::Light,
                                                              QPalette::Shadow,
                                                              QPalette::Midlight,
                                                              QPalette::ToolTipText,
                                                              QPalette::ToolTipBase};

} // namespace

// With the high bit set only the low byte counts, as an index into system_roles: 0x80000008 gives
// the Text role, and an index above 24 gives Base. Otherwise red is the lowest byte, so 0x00FF8000
// is red 0, green 128, blue 255.
QColor qcolor_from_bgr(quint32 word, const QPalette& palette) {
    if (word & 0x80000000u) {
        const quint32 index = word & 0xFFu;
        return index < system_roles.size() ? palette.color(system_roles[index])
                                           : palette.color(QPalette::Base);
    }
    return QColor(int(word & 0xFF), int((word >> 8) & 0xFF), int((word >> 16) & 0xFF));
}

QPalette editor_palette(int text_bgr, int background_bgr, const QPalette& theme) {
    namespace keys = settings_keys;
    QPalette p; // no role of its own: each is the theme's until set here
    const bool own_background = background_bgr != keys::editor_bg_color.fallback;
    // A system colour word is negative as an int; the cast to quint32 restores its high bit, so
    // -2147483640 becomes 0x80000008.
    const QColor base = own_background ? qcolor_from_bgr(quint32(background_bgr), theme)
                                       : theme.color(QPalette::Base);
    if (own_background)
        p.setColor(QPalette::Base, base);
    const QColor theme_text = theme.color(QPalette::Text);
    // Chosen text is set as it is, without a readability test. Default text is set only on a
    // chosen background; with both at their defaults the palette stays empty and the theme shows
    // through.
    if (text_bgr != keys::editor_color.fallback)
        p.setColor(QPalette::Text, qcolor_from_bgr(quint32(text_bgr), theme));
    else if (own_background)
        p.setColor(QPalette::Text, readable_text_colour(theme_text, base, theme_text));
    return p;
}

QColor search_text_colour(int text_bgr, const QPalette& theme) {
    // Unlike in editor_palette(), a chosen colour goes through the readability test as well.
    return readable_text_colour(qcolor_from_bgr(quint32(text_bgr), theme),
                                theme.color(QPalette::Base), theme.color(QPalette::Text));
}

// The reverse of the plain branch of qcolor_from_bgr(): red 1, green 2, blue 3 give 0x00030201.
// Alpha is dropped, and the high bit stays clear, so the word cannot be taken for a system colour.
quint32 bgr_from_qcolor(const QColor& colour) {
    return quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
}

QFont qfont_from_setting(const FontSetting& setting) {
    QFont font(setting.name);
    font.setPointSize(fit_font_size(setting.size));
    // The style is a set of bits: 1 bold, 2 italic, 4 underline, 8 strike-out, so 5 is bold and
    // underlined. setting_from_qfont() must use the same bits.
    font.setBold(setting.style & 1);
    font.setItalic(setting.style & 2);
    font.setUnderline(setting.style & 4);
    font.setStrikeOut(setting.style & 8);
    return font;
}

FontSetting setting_from_qfont(const QFont& font, const FontSetting& previous) {
    // Starts from a copy so that fields QFont cannot supply keep their values.
    FontSetting s = previous;
    s.name = font.family();
    // pointSize() is -1 for a font sized in pixels; the previous size is kept then.
    s.size = font.pointSize() > 0 ? font.pointSize() : previous.size;
    s.style = (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
              (font.strikeOut() ? 8 : 0);
    return s;
}

QFont font_px(const QString& family, int pixels) {
    QFont font(family);
    // A pixel size does not depend on the screen's dots per inch, so the text keeps its proportion
    // to a layout measured in pixels.
    font.setPixelSize(pixels);
    return font;
}
