#pragma once

// How long a test waits for something that must happen: a window to show, a
// row to appear, another process to answer. A wait ends as soon as its
// condition holds, so the room costs a passing test nothing; only a failing
// one waits it out. It is long because a machine with every core busy runs a
// sanitized window up to twenty times slower than a quiet one: a copy of the
// application that answers in five seconds there takes well over a minute.
inline constexpr int kPatientMs = 180000;
