#pragma once

// Which of the two collections a window, a file or an operation is about.
enum class Mode { Notes, Tasks };
