#pragma once

#include <QString>

// Writes a heavy user's store at path (replacing any file there): 200 goals
// with 2,000 milestones, 20,000 steps and 20,000 daily logs; 100,000 expenses,
// 6,000 incomes, 3,000 calendar tasks with 6,000 subtasks, 2,000
// achievements, 1,000 links, 50 cards, 100 bills, 100 subscriptions, 300
// investments of every type (a tenth of them sold) and 20 bank accounts.
// The same seed gives the same store.
//
// At a scale of n every kind of record but the accounts, cards and
// categories is n times as many over the same dates (n times as dense), so a
// figure that should follow the records it covers can be checked against
// one that follows the whole store.
void writeHeavyStore(const QString &path, int scale);
// At the scale VELMORA_HEAVY_SCALE names (1 when unset or not a positive
// whole number), so every benchmark that writes the store honours it.
void writeHeavyStore(const QString &path);
[[nodiscard]] int heavyStoreScale();
