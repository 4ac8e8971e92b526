#pragma once

class QQuickWindow;

// Benchmark build only: once the window has shown its first frame, visits
// every page (and every finance tab) a few times through the shell, as a
// user clicking through the sidebar would, and prints the process's resident
// memory along the way; last, leaves the window alone behind another for a
// while and prints it again, then ends the process. See bench/startup/run.sh.
namespace PageTour {
void startAfterFirstFrame(QQuickWindow *window);
}
