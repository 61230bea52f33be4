#pragma once
// The plan file: the plan area's text kept on disk. Read into the area when
// the main window is created, written whole at every change of the area
// (gathered while it keeps changing), flushed at shut-down; a failed write
// is said once per streak of failures.
#include "shell/app.h"

namespace zr::shell {

// Installs the writer on the plan area's text changes, and sets
// app.hooks.beforeExit so that shut-down writes text still waiting.
void installPlanFile(App& app);

// The plan area's text as the plan file holds it (up to its first zero
// byte); empty when there is no file. A file that is there but cannot be
// read (another program holds it) is kept: the writer puts its text in
// front of the area's once it can be read, and writes nothing over it until
// then.
std::string loadPlanFile(App& app);

// Writes the plan area to the plan file now if the file may not hold its
// latest text. Any thread.
void flushPlanFile(App& app);

// Writes of the plan file are gathered: at most one in this period while
// the plan area keeps changing.
inline constexpr int kPlanWriteIntervalMs = 200;

}  // namespace zr::shell
