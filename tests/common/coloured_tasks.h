#pragma once

#include <QDate>
#include <QStringList>

// Four tasks, one of each colour as of coloured_tasks_today: white, yellow,
// red and green, in that order, with the options each colour is stored with.
inline const QDate coloured_tasks_today(2020, 3, 5);
inline const QStringList coloured_tasks = {
    "~^~^~^~water plants~-~-~-~20200401,,,0,0,0,0,0,0,27,,,,,,",
    "~^~^~^~tax return~-~-~-~20200310,,,10,2,1,0,0,1,5,,,,,,",
    "~^~^~^~pay rent~-~-~-~20200306,,,10,2,1,1,0,2,1,,,,,,",
    "~^~^~^~book flights~-~-~-~20200303,,,10,2,1,1,1,3,0,,,,,,",
};
