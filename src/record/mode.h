#pragma once

// Which of the two collections a window, a file or an operation is about.
enum class Mode { Notes, Tasks };

inline constexpr Mode other_mode(Mode mode) {
    return mode == Mode::Tasks ? Mode::Notes : Mode::Tasks;
}

// The settings file stores the mode on show as 0 (notes) or 1 (tasks); any
// other number reads as notes.
inline constexpr int stored_mode(Mode mode) {
    return mode == Mode::Tasks ? 1 : 0;
}
inline constexpr Mode mode_from_stored(long long stored) {
    return stored == 1 ? Mode::Tasks : Mode::Notes;
}

// One value for each mode, looked up by the mode.
template <typename T> struct PerMode {
    T notes{};
    T tasks{};
    T& operator[](Mode mode) { return mode == Mode::Tasks ? tasks : notes; }
    const T& operator[](Mode mode) const { return mode == Mode::Tasks ? tasks : notes; }
};
