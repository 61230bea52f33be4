#pragma once
// Manual entry (手动添加): a draw the player types in becomes the list's
// latest and is planned at once.
#include "draws/draw_list.h"
#include "plan/plan.h"
#include "platform/services.h"
#include "shell/app.h"
#include "ui/form_model.h"

namespace zr::draws {

// Adds the draw typed into 编辑框_手动期号 / 编辑框_手动奖号 to the draw list
// and its history as a draw of today (the number whole; the list, as for a
// retrieved draw, shows its last three digits) and composes its plan line.
void addTypedDraw(platform::Clock& clock, ui::FormModel& form, plan::PlanLineSources planned, DrawList& list);

// Installs the click handler of 按钮_手动添加.
void installManualEntry(platform::Clock& clock, ui::FormModel& form, plan::PlanLineSources planned, DrawList& list);

}  // namespace zr::draws
